/*
 * Ties the names by which cloud functions are called to the code that runs them, and shapes the
 * answer to a failed call. The name is needed in both steps, because one function's failures have
 * a body of their own.
 */
#include "backend/service/functions/Functions.h"

#include "backend/service/functions/Arena.h"
#include "backend/service/functions/Clients.h"
#include "backend/service/functions/Donations.h"
#include "backend/service/functions/Journey.h"
#include "backend/service/functions/Leaderboards.h"
#include "backend/service/functions/Orbs.h"
#include "backend/service/functions/Players.h"

namespace tov::backend
{

Function FindFunction(std::string_view name)
{
    // Built at the first call and only read afterwards. The keys are views of string literals,
    // which last as long as the program. Names must match exactly, including their case.
    static const std::map<std::string_view, Function> functions = {
        {"player-CreatePlayer", CreatePlayer},
        {"player-DeletePlayer", DeletePlayer},
        {"DeleteUser", DeleteUser},
        {"CheckPseudo", CheckPseudo},
        {"Arena", FindOpponent},
        {"ArenaDummy", OpenBotRoom},
        {"OpenOrbV2", OpenOrb},
        {"donation-PayCommunity", PayCommunity},
        {"client-LastWrite", LastWriteOf},
        {"rank-Donation_SetScoreAndGetRank", RankDonation},
        {"rank-MiniGames_SetScoreAndGetRank", RankMiniGame},
        {"gamemap-RequestChallenge_1_5", JoinJourney},
    };
    const auto function = functions.find(name);
    if (function == functions.end())
        throw Error(ErrorCode::NotFound, "There is no such function.");
    return function->second;
}

HttpResponse FailureOf(std::string_view name, const Error& error)
{
    // Only the body may be replaced below; the rest of the response stays as ResponseTo made it.
    HttpResponse response = ResponseTo(error);
    // Its callers take any other text for a room id.
    if (name == "ArenaDummy")
        response.body = "error";
    return response;
}

} // namespace tov::backend
