// Buttons can switch the language through these methods (onClickCalls), e.g.
// {"target": "Options", "method": "SetPolish"}.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class LanguageSwitch : public Behaviour {
    GN_COMPONENT(LanguageSwitch, Behaviour)
public:
    static void Fields(FieldList& f);
    void SetEnglish();
    void SetPolish();
    // The next language in the table's order, wrapping around.
    void NextLanguage();
};

}  // namespace gn
