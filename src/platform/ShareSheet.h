#pragma once

#include "core/Event.h"

#include <functional>
#include <string>

namespace tov::platform
{

struct ShareResult
{
    bool isShared = false;
    std::string target; // Where the text went.
};

// Sharing a text. A desktop has no share sheet, so it goes to the clipboard and the game shows a notice.
class ShareSheet
{
public:
    using Clipboard = std::function<bool(const std::string& text)>;

    explicit ShareSheet(Clipboard clipboard) : _clipboard(std::move(clipboard)) {}

    ShareResult Send(const std::string& text);

    Event<const std::string&> Copied; // The game should tell the player that this text is ready to paste.

private:
    Clipboard _clipboard;
};

} // namespace tov::platform
