/*
 * Enters the twelve UI component types in the shared ComponentRegistry under the names content
 * uses for them. It has to run before content with these components is read. The same names serve
 * as the "component" of a UiCall, whose reader rejects a name that neither this registry nor
 * UiCalls knows.
 */
#include "platform/ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace quillmere::platform {

void RegisterUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<Toggle>("Toggle");
    registry.Register<GridLayout>("GridLayout");
    registry.Register<RowLayout>("RowLayout");
    registry.Register<ScrollView>("ScrollView");
    registry.Register<OnScreenStick>("OnScreenStick");
    registry.Register<OnScreenButton>("OnScreenButton");
}

} // namespace quillmere::platform
