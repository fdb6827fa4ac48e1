// Feeds each line of the input to all that parses what comes from outside. Beyond not crashing, whatever is accepted
// must survive being written out and read again.

#include "backend/common/Http.h"
#include "backend/common/Protocol.h"
#include "backend/store/Ranking.h"

#include <algorithm>

using namespace tov;
using namespace tov::backend;

namespace
{

// Aborts so that the fuzzer records the input as a crash. Unlike assert, it also works in builds
// that define NDEBUG.
void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void TryPath(std::string_view line)
{
    const Path path = Path::Parse(line);
    Require(Path::Parse(path.Text()) == path && !Path::System().Contains(path));
    Require(path.Depth() <= Path::MaxDepth && std::ranges::all_of(path.Keys(), Path::IsValidKey));
    Require(path.IsRoot() || path.Parent() / path.Key() == path);
    // A path without a ranked ancestor stands in for itself, so this also needs a path to contain
    // itself.
    Require(RankedAncestor(path).value_or(path).Contains(path));
}

void TryTarget(std::string_view line)
{
    const Form query = ParseTarget(line).query;
    Require(ParseForm(EncodeForm({query.begin(), query.end()})) == query);
}

void TryReply(std::string_view line)
{
    DecodeReply(EncodeReply(DecodeReply(line)));
}

void TryRequest(const Request& request, Value& tree)
{
    if (request.malformed)
        return;
    // Compares the encoded text, not the requests. Both passes use a fresh codec, so nothing kept
    // from earlier lines can affect the match.
    const std::string encoded = RequestCodec().Encode(request);
    const Request again = RequestCodec().Decode(encoded);
    Require(!again.malformed && RequestCodec().Encode(again) == encoded);

    // Each change is copied because resolving its timestamps alters the value in place.
    for (Change change : request.changes)
    {
        ResolveTimestamps(change.value, 1);
        Place(tree, change.path, change.value);
        // Every write must leave the tree in normal form already, so normalising it again changes
        // nothing.
        Require(Find(tree, change.path) == change.value && Normalize(tree, 0) == tree);
    }
    if (request.range)
        SelectKeys(Find(tree, request.path), *request.range);
    Sum(Find(tree, request.path), request.amount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Codec and tree live through all lines of one input, so later requests meet what earlier ones
    // left behind.
    RequestCodec codec;
    Value tree;
    for (std::string_view input(reinterpret_cast<const char*>(data), size); !input.empty();)
    {
        const std::string_view line = TakeLine(input);
        // Stands outside the try block: a bad request is reported by its malformed flag, and an
        // exception from here ends the run as a failure.
        TryRequest(codec.Decode(line), tree);
        for (const auto attempt : {TryPath, TryTarget, TryReply})
        {
            try
            {
                attempt(line);
            }
            catch (const Error&)
            {
                // Refusing is a proper outcome.
            }
        }
    }
    return 0;
}
