#pragma once

#include "backend/common/Http.h"
#include "backend/common/ServiceOptions.h"
#include "backend/service/Chance.h"
#include "backend/service/Environment.h"
#include "backend/service/Rules.h"

namespace tov::backend
{

// One call of a cloud function by a verified user. Each reader of the query throws an Error that refuses the call.
struct Call
{
    Transaction& world;
    const Caller& caller;
    const Form& query;
    const std::vector<std::string>& environments;
    Chance& chance;
    const ServiceOptions& options;

    const std::string& Text(std::string_view name) const;
    // A value that is safe to put into a path.
    const std::string& Key(std::string_view name) const;
    // A decimal number within the bounds, without its fraction.
    int64_t Number(std::string_view name, int64_t low, int64_t high) const;
    // A value that the environment's setting `list` names.
    const std::string& OneOf(std::string_view name, const Environment& environment, std::string_view list) const;

    Environment GetEnvironment(std::string_view name = "qvy") const;
    // A user id, which must be the caller's.
    const std::string& OwnId(std::string_view name = "userId") const;
};

// Yields the reply. It makes all its checks before its first write.
using Function = std::string (*)(const Call&);

} // namespace tov::backend
