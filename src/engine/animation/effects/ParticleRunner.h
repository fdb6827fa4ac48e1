#pragma once

#include "core/Random.h"
#include "core/Service.h"
#include "engine/animation/effects/ParticleSettings.h"

#include <map>

namespace tov
{

class ParticleAttractor;
class ParticleEmitter;

// Steps the emitters that are alive, shown or not, and keeps the accounts of the attractors. Those are kept here
// because they must outlast an emitter.
class ParticleRunner : public Service<ParticleRunner>
{
public:
    void Add(ParticleEmitter& emitter);
    // Notes that the emitter's attractor, if it has one, is to hear of so many more particles.
    void Promise(ParticleEmitter& emitter, int count);
    // Reports at once all that an attractor still expects.
    void Settle(const ParticleAttractor& attractor);
    void Step();

    const Sprite& SpriteOf(ParticleShape shape);

    // Particles draw from this, so that adding an effect does not change what a seeded game deals.
    Random _random{2};

private:
    struct Account
    {
        Ref<ParticleEmitter> emitter;
        Ref<ParticleAttractor> attractor;
        int unreported = 0;
    };

    void Report(size_t account, bool everything);

    std::vector<Ref<ParticleEmitter>> _emitters;
    std::vector<Account> _accounts;
    std::map<ParticleShape, SpritePtr> _shapes;
};

} // namespace tov
