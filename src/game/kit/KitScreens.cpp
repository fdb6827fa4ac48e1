/*
 * Assembles whole screens and framed popups from the kit's widgets. Screen makes the canvas, Frame
 * puts a backdrop, a panel and a title ribbon on it, and Popup and Dialog finish that frame. A
 * popup receives the canvas, group and close button to run itself, while a dialog is only hidden
 * and given its entrance animation.
 */
#include "game/kit/Kit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaFit.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/UICustomPopup.h"

namespace tov::kit
{
namespace
{
PopupFrame Frame(Object& host, std::string name, std::string titleId, const PopupOptions& options)
{
    const Node<Canvas> canvas = Screen(host, std::move(name), options.order);
    canvas.Backdrop();
    const Box panel = canvas.Panel("Panel").CenterOn(Align::Center, {0, -60}, {options.width, options.height});
    // The ribbon is 140 high and centred 6 below the panel's top edge, so it reaches down to 76.
    // The top padding of 116 leaves 40 units between it and the content.
    panel.AsColumn(28, {50, 116, 50, 64});
    if (options.height == 0)
        panel.Fit(Axes::Vertical);
    // Placing the ribbon this way takes it out of the column. At a width of 940 it is capped at
    // 660; at 800 it is 540, which leaves 130 on either side.
    const auto title = panel.Ribbon("Title", std::move(titleId), options.tone)
                           .CenterOn(Align::Top, {0, -6}, {std::min(660.f, options.width - 260), 140});
    return {panel, canvas, title};
}
} // namespace

Node<Canvas> Screen(Object& parent, std::string name, int order)
{
    Object& root = parent.AddChild(std::move(name));
    Canvas& canvas = root.Add<Canvas>().SetOverlay(order);
    Object& safe = root.AddChild("SafeArea");
    safe.Add<SafeAreaFit>();
    // Children go into the safe area, while hiding the node acts on the whole canvas.
    return {canvas, root, safe};
}

Node<Button> AddCloseButton(const PopupFrame& frame)
{
    // The button is added to the panel's column, and CenterOn takes it out again, so it uses no
    // space among the content.
    return frame.CloseButton().CenterOn(Align::TopRight, {-40, -16}, {108, 112});
}

PopupFrame Popup(Object& host, UICustomPopup& popup, std::string titleId, PopupOptions options)
{
    PopupFrame frame = Frame(host, "Canvas", std::move(titleId), options);
    frame.close = &*AddCloseButton(frame);
    popup._canvas = frame.canvas;
    popup._canvasGroup = frame.GetGroup();
    popup._closeButton = frame.close;
    return frame;
}

PopupFrame Dialog(Object& host, std::string name, std::string titleId, PopupOptions options)
{
    PopupFrame frame = Frame(host, std::move(name), std::move(titleId), options);
    // The whole canvas is hidden, backdrop included, but the entrance animation goes on the panel
    // alone.
    frame.canvas.Hidden();
    frame.Add<PopIn>();
    return frame;
}
} // namespace tov::kit
