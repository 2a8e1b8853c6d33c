/*
 * Registers the components of the bindings panel and the controls screen under string names, and
 * ties three menu calls to lambdas that invoke the panel's methods. The strings are separate from
 * the C++ names: renaming a class or method does not change them.
 */
#include "shell/BindingComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"
#include "shell/BindingPrompt.h"
#include "shell/BindingRow.h"
#include "shell/BindingsPanel.h"
#include "shell/ControlsScreen.h"

namespace quillmere {

void RegisterBindingComponents() {
    using platform::CallArg;
    using platform::UiCalls;
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Register<BindingsPanel>("BindingsPanel");
    registry.Register<BindingRow>("BindingRow");
    registry.Register<BindingPrompt>("BindingPrompt");
    registry.Register<ControlsScreen>("ControlsScreen");
    UiCalls::Register<BindingsPanel>("BindingsPanel", "ResetAll", [](BindingsPanel& c, const CallArg&) { c.ResetAll(); });
    // Swap and CancelConflict answer the conflict question. With no conflict pending, Swap returns
    // at once and CancelConflict changes no binding.
    UiCalls::Register<BindingsPanel>("BindingsPanel", "Swap", [](BindingsPanel& c, const CallArg&) { c.Swap(); });
    UiCalls::Register<BindingsPanel>("BindingsPanel", "CancelConflict",
                                     [](BindingsPanel& c, const CallArg&) { c.CancelConflict(); });
}

} // namespace quillmere
