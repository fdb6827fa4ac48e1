#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tov::platform
{

// Percent-encodes everything but letters, digits and "-._~", as a query value needs.
std::string PercentEncode(std::string_view text);
// "a=1&b=two%20words", in the order given.
std::string EncodeQuery(const std::vector<std::pair<std::string, std::string>>& fields);
// The fields of a query or a form. Of two with the same name, the first counts.
std::map<std::string, std::string> DecodeQuery(std::string_view query);

} // namespace tov::platform
