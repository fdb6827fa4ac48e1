#pragma once

#include "backend/common/Http.h"
#include "core/Task.h"

namespace tov::backend
{

// Ends `source` with what `read` makes of a successful response's body. Any other status, like an Error that `read`
// throws, fails it.
template <class T, class Read>
Responder Completing(TaskSource<T> source, Read read)
{
    return [source, read](HttpResponse response) {
        try
        {
            if (response.status != 200)
                throw Error(static_cast<ErrorCode>(response.status), response.body);
            source.Complete(read(std::move(response.body)));
        }
        catch (const Error& error)
        {
            source.Fail(error);
        }
    };
}

} // namespace tov::backend
