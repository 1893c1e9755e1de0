// The engine's side of spell checking: receives comment and literal texts while a file is
// written, passes them through the spell component and hands back the corrected text.
// The correction dialog is the host's; cancelling switches checking off for the whole run.
#pragma once

#include <string>

namespace sprucer {

class SpellComponent;

// Step 4 of sbProcessFile: sets the component's switches from Options.Spell and, once per
// run, gives it the custom dictionary (or reports that the configured one is missing).
void sbSpellPrepareFile();

// Checks text and replaces it by the corrected text. title is kept for the callers' sake.
void sbSpellCheckIt(std::string& text, const std::string& title);

// The component the bridge talks to; created on first use. Tests may install their own
// (nullptr restores the default) and reset the per-run state between runs.
SpellComponent& fnSpellComponent();
void sbSetSpellComponent(SpellComponent* component);
void sbSpellResetRun();

} // namespace sprucer
