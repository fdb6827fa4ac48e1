#pragma once

#include "game/Game.h"
#include "game/app/startup/AppManager.h"
#include "game/tutorial/Tutorial_Backend.h"

namespace tov::test
{
// What keeps the things that greet a newcomer out of a playthrough's way.
inline Value::Map SettledPlayer()
{
    Value::Map flows{{"connexion", true}};
    for (const std::string& flow : Tutorial_Backend::RetrofitFlows)
        flows[flow] = true;
    const Value::Map tutorial{{"version", AppManager::AppDataVersion}, {"access", flows}, {"resolutions", flows}};
    return {{"name", "Robin"}, {"haveSeenStartVideo", true}, {"tutorial", tutorial}};
}

// Signs such a player in on a device with an embedded backend, with these further values in their record (the keys are
// paths). Yields the player's id.
inline std::string PrepareSettledPlayer(const GameOptions& options, Value::Map record)
{
    platform::Preferences(options.dataFolder / "preferences.json").SetInt("CGU_Langue", 1);
    const std::string deviceId = platform::DeviceInfo::Load(options.dataFolder, "en").id;
    backend::Client client(options.embedded, {deviceId, options.dataFolder / "sign-in.json"});
    const auto finish = [&](const auto& task) {
        while (!task.IsDone())
            client.Pump();
        return task.Result();
    };
    const std::string id = finish(client.GetAuth().SignInAnonymously()).id;
    finish(client.GetFunctions().Call("player-CreatePlayer", {{"id", id},
                                                              {"environment", "Prod"},
                                                              {"playerType", "playerStart"},
                                                              {"appVersion", "1_7_3"},
                                                              {"qvy", "QVY_prod"}}));
    options.embedded->Write("UDID/" + deviceId + "/uid", id);
    for (const Value::Map& values : {SettledPlayer(), record})
        for (const auto& [path, value] : values)
            options.embedded->Write("Players/" + id + "/" + path, value);
    return id;
}
} // namespace tov::test
