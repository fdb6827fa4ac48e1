#pragma once

#include "backend/client/Auth.h"
#include "core/PerRun.h"
#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class PlayerManager : public Singleton<PlayerManager>
{
public:
    Task<> Initialize() { co_return; }
    static std::string playerKeyId() { return *SignedInUser ? (*SignedInUser)->id : ""; }
    Task<bool> DeletePlayer(std::string, std::string) { co_return true; }
    void Unsubscribe() {}
    int Level() const { return 1; }

    static inline PerRun<std::optional<backend::User>> SignedInUser;
    std::string Name = "Lumo Helper";
};
} // namespace tov
