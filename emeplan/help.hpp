// The help screens of F5: the set-up's data-initialization page, the run's two pages (the
// report columns, then the models) and the DX page's one. Only F1 acts on a help page; any other
// key turns it.
#pragma once

#include "emeplan/planner.hpp"

namespace emeplan {

void ShowSetupHelp(Planner& planner);
void ShowRunHelp(Planner& planner);
// The columns and the model of the DX page.
void ShowDxHelp(Planner& planner);

}  // namespace emeplan
