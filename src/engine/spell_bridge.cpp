#include "engine/spell_bridge.h"

#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/spell_component.h"
#include "language/keywords.h"
#include "support/filename.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"

#include <memory>
#include <vector>

namespace sprucer {

namespace {

// The context shows the record being written with two records either side of it.
constexpr std::int16_t kContextOffset = -2;
constexpr std::int16_t kContextCount = 5;

std::unique_ptr<SpellComponent> gOwnComponent;
SpellComponent* gInstalledComponent = nullptr;
// The dictionary problem is told once per run; checking then goes on without it.
bool gProblemReported = false;

// A file's run is under way while its output file is open; the comment-block editor's
// Spell Check comes outside one and has no record to show around the word.
bool InFileRun() {
    return gOutFile.IsOpen();
}

// The configured custom dictionary when it exists; a missing one is reported, and the option
// cleared so that the report comes once.
bool CustomDictionaryUsable() {
    const std::string path = Options.Spell.CustomDictionary;
    if (path.empty()) {
        return false;
    }
    if (fblnFileExists(path)) {
        return true;
    }
    CurrentHost().MessageBox("The custom spelling dictionary \r\n" + path +
                                 "\r\nwas not found!\r\n"
                                 "Please specify the custom dictionary with the "
                                 "Options->Spell!\r\n\r\n"
                                 "Continuing without the custom dictionary.",
                             MsgButtons::Ok, MsgIcon::Exclamation, "Custom Dictionary");
    Options.Spell.CustomDictionary.clear();
    return false;
}

void GiveCustomDictionary(SpellComponent& component) {
    if (!component.CustomDictionary().empty()) {
        return; // later files keep it
    }
    if (CustomDictionaryUsable()) {
        component.SetCustomDictionary(Options.Spell.CustomDictionary);
    }
}

void ReportProblemOnce(const SpellComponent& component) {
    if (component.IsAvailable() || gProblemReported) {
        return;
    }
    gProblemReported = true;
    CurrentHost().MessageBox(component.Problem() + "\r\n\r\nContinuing without spell checking.",
                             MsgButtons::Ok, MsgIcon::Exclamation, "Spell Check");
}

std::string CurrentFilePath() {
    if (gCurFile > 0 && static_cast<std::size_t>(gCurFile) < yFile.size() &&
        !yFile[static_cast<std::size_t>(gCurFile)].empty()) {
        return yFile[static_cast<std::size_t>(gCurFile)];
    }
    return gFileName;
}

} // namespace

SpellComponent& fnSpellComponent() {
    if (gInstalledComponent != nullptr) {
        return *gInstalledComponent;
    }
    if (!gOwnComponent) {
        gOwnComponent = fnMakeSpellComponent(ListDictionaryDirs(), fsDefaultCustomDictionary());
    }
    return *gOwnComponent;
}

void sbSetSpellComponent(SpellComponent* component) {
    gInstalledComponent = component;
}

void sbSpellResetRun() {
    gOwnComponent.reset();
    gProblemReported = false;
}

void sbSpellPrepareFile() {
    TraceScope trace(TraceCategory::App, "sbSpellPrepareFile");
    if (!Options.Spell.Enabled && gInstalledComponent == nullptr && !gOwnComponent) {
        // Loading the dictionary takes a moment; while checking is off only the custom
        // dictionary's name is looked at, so a missing one is still reported.
        (void)CustomDictionaryUsable();
        return;
    }
    SpellComponent& component = fnSpellComponent();
    component.SetIgnoreNumbers(Options.Spell.IgnoreNumbers);
    component.SetIgnoreCaps(Options.Spell.IgnoreCaps);
    GiveCustomDictionary(component);
    if (Options.Spell.Enabled) {
        ReportProblemOnce(component);
    }
}

void sbSpellCheckIt(std::string& text, const std::string& title) {
    TraceScope trace(TraceCategory::App, "sbSpellCheckIt");
    Host& host = CurrentHost();
    SpellComponent& component = fnSpellComponent();
    const bool inRun = InFileRun();
    if (!inRun) {
        component.SetIgnoreNumbers(Options.Spell.IgnoreNumbers);
        component.SetIgnoreCaps(Options.Spell.IgnoreCaps);
        GiveCustomDictionary(component);
    }
    if (!component.IsAvailable()) {
        ReportProblemOnce(component);
        return;
    }

    SpellDialogContext context;
    if (inRun) {
        context.title = "Spell Checking: " + gFileName + " - " + mCurProc;
        std::vector<std::string> lines;
        sbGetContextLines(mCurRecord, kContextOffset, kContextCount, lines);
        lines.resize(static_cast<std::size_t>(kContextCount));
        context.contextLines = std::move(lines);
        context.fileName = CurrentFilePath();
        context.lineNumber = mCurRecord;
    } else {
        context.title = title;
    }
    component.SetDialogContext(context);

    component.SetCheckModes(0, false);
    component.SetText(text);
    int r = component.Check();
    while (r <= 0) {
        if (r == SPELL_CANCEL) {
            if (host.MessageBox("Do You Want To Completely Cancel SpellCheck?", MsgButtons::YesNo,
                                MsgIcon::Question, "Cancel") == MsgAnswer::Yes) {
                Options.Spell.Enabled = false;
                Options.Spell.Comments = false;
                Options.Spell.FormLiterals = false;
                Options.Spell.CodeLiterals = false;
            }
            break;
        }
        if (r == SPELL_BUSY) {
            // Asking again without moving on would spin; let the system run, then go on.
            host.Yield();
            r = component.Continue();
            continue;
        }
        if (r == SPELL_STOP_UNKNOWN || r == SPELL_STOP_OTHER) {
            const std::string word = component.CurrentWord();
            if (word.size() > 1) {
                if (Options.Spell.IgnoreVBWords && !BabCurrentDialect().empty() &&
                    BabIsKeyWord(word)) {
                    r = component.Continue();
                } else {
                    if (inRun) {
                        host.ProgressHide();
                    }
                    component.SetDialogMode(0);
                    r = component.Check();
                    if (inRun) {
                        host.ProgressShow();
                    }
                }
            } else {
                r = SPELL_NOTHING_YET;
            }
        } else if (r != SPELL_NOTHING_YET) {
            break; // a code this bridge does not know: keep what was corrected so far
        }
        if (r == SPELL_NOTHING_YET) {
            r = component.Continue();
        }
    }
    text = component.Text();
    // A word added without a custom dictionary started the default one: keep using it.
    if (Options.Spell.CustomDictionary.empty() && !component.CustomDictionary().empty()) {
        Options.Spell.CustomDictionary = component.CustomDictionary();
    }
    host.Yield();
}

} // namespace sprucer
