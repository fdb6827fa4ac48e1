#include "backend/client/Functions.h"

#include "backend/client/Link.h"

#include <algorithm>

namespace tov::backend
{

Task<Response> Functions::Call(std::string name, Arguments arguments)
{
    const bool bringsToken = std::ranges::find(arguments, "token", &Arguments::value_type::first) != arguments.end();
    const TaskSource<Response> source;
    _link->Call({.target = "/functions/" + EncodePath(name) + '?' + EncodeForm(arguments)},
                bringsToken ? nullptr : _link->SignIn().Current(),
                [source](HttpResponse response) { source.Complete({response.status, std::move(response.body)}); });
    return source.GetTask();
}

} // namespace tov::backend
