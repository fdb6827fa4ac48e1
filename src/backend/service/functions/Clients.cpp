/*
 * Answers from the world's receipts, looking only under the caller's own id.
 */
#include "backend/service/functions/Clients.h"

namespace tov::backend
{

std::string LastWriteOf(const Call& call)
{
    return std::to_string(call.world.GetReceipts().StoredLast(call.caller.uid, call.Text("client")));
}

} // namespace tov::backend
