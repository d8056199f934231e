/*
 * Builds the message out of ordinary entities: a camera that clears to a dark colour and a canvas
 * with one wrapped, centred label. Everything is created inside one rt.construct call. run calls
 * it from a scene listener, and only when there is a window.
 */
#include "app/refusal_screen.h"

#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace app {

void showRefusal(eng::Runtime& rt, const std::string& message) {
  rt.construct([&] {
    eng::Entity& eye = rt.createEntity("Refusal Camera");
    auto& cam = eye.addComponent<eng::Camera>();
    cam.clearMode = eng::ClearMode::SolidColor;
    cam.background = {0.05f, 0.05f, 0.06f, 1};
    eng::Entity& canvas = rt.createEntity("Refusal");
    canvas.addComponent<eng::Canvas>();
    eng::Label& text = eng::widgets::label(rt, canvas, "Text",
                                           "The game cannot start: its content was refused.\n\n" + message +
                                               "\n\nThe log has the details. Close the window to quit.",
                                           32, eng::HAlign::Center);
    text.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    text.setWrap(true);
    auto& r = *text.entity().getComponent<eng::RectTransform>();
    // The anchors span the whole canvas, so the size delta is relative to it: -240 takes 240 units
    // off the width and the height, leaving a margin for the text.
    r.setAnchors({0, 0}, {1, 1});
    r.setAnchoredPosition({0, 0});
    r.setSizeDelta({-240, -240});
  });
}

}  // namespace app
