#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;

// Shows the stock of tickets against the cap of their regeneration; full while that is not running.
class TicketCountDisplay : public Component
{
public:
    Ref<Image> _fillImage;

private:
    void OnEnable() override;
    void Refresh();
};
} // namespace tov
