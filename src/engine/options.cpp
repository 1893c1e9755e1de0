#include "engine/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <variant>

namespace sprucer {

OptionsRecord Options;

namespace {

using FieldRef = std::variant<bool*, std::int16_t*, float*, std::string*,
                              std::vector<std::string>*>;

struct OptionEntry {
    OptionInfo info;
    FieldRef (*field)();
};

#define SPRUCER_OPT(group, section, key, type, read, member)                                    \
    OptionEntry {                                                                               \
        OptionInfo{group, section, key, OptionType::type, read},                                \
            []() -> FieldRef { return &Options.member; }                                        \
    }

// One row per stored field, in the order the profile is written (and, within a group, read).
const std::vector<OptionEntry>& Entries() {
    static const std::vector<OptionEntry> entries = {
        SPRUCER_OPT("Program", "Program", "Version", String, false, Program.Version),
        SPRUCER_OPT("Program", "Program", "User", String, true, Program.User),
        SPRUCER_OPT("Program", "Program", "Company", String, true, Program.Company),
        SPRUCER_OPT("Program", "Program", "VBLevel", Logical, true, Program.VBLevel),
        SPRUCER_OPT("Program", "Program", "DebugMenu", Logical, true, Program.DebugMenu),
        SPRUCER_OPT("Program", "Program", "WindowState", Integer, true, Program.WindowState),
        SPRUCER_OPT("Program", "Program", "TabWidth", Integer, true, Program.TabWidth),
        SPRUCER_OPT("Program", "Program", "Left", Single, true, Program.Left),
        SPRUCER_OPT("Program", "Program", "Top", Single, true, Program.Top),
        SPRUCER_OPT("Program", "Program", "Width", Single, true, Program.Width),
        SPRUCER_OPT("Program", "Program", "Height", Single, true, Program.Height),

        SPRUCER_OPT("View", "View", "Toolbar", Logical, true, View.Toolbar),
        SPRUCER_OPT("View", "View", "ToolTips", Logical, true, View.ToolTips),
        SPRUCER_OPT("View", "View", "StatusBar", Logical, true, View.StatusBar),
        SPRUCER_OPT("View", "View", "MRU1", String, true, View.MRU[0]),
        SPRUCER_OPT("View", "View", "MRU2", String, true, View.MRU[1]),
        SPRUCER_OPT("View", "View", "MRU3", String, true, View.MRU[2]),
        SPRUCER_OPT("View", "View", "MRU4", String, true, View.MRU[3]),

        SPRUCER_OPT("General", "General", "OptionExplicit", Logical, true, General.OptionExplicit),
        SPRUCER_OPT("General", "General", "AlignAs", Logical, true, General.AlignAs),
        SPRUCER_OPT("General", "General", "AlignAsColumn", Integer, true, General.AlignAsColumn),
        SPRUCER_OPT("General", "General", "NextVariable", Logical, true, General.NextVariable),
        SPRUCER_OPT("General", "General", "SplitDeclarations", Logical, true,
                    General.SplitDeclarations),
        SPRUCER_OPT("General", "General", "SplitConsts", Logical, true, General.SplitConsts),
        SPRUCER_OPT("General", "General", "SplitIfs", Logical, true, General.SplitIfs),
        SPRUCER_OPT("General", "General", "SplitLabels", Logical, true, General.SplitLabels),
        SPRUCER_OPT("General", "General", "SplitMultiLines", Logical, true,
                    General.SplitMultiLines),
        SPRUCER_OPT("General", "General", "Continuations", Integer, true, General.Continuations),
        SPRUCER_OPT("General", "General", "InsertContinuations", Logical, true,
                    General.InsertContinuations),
        SPRUCER_OPT("General", "General", "ContinuationColumn", Integer, true,
                    General.ContinuationColumn),
        SPRUCER_OPT("General", "General", "KillNumericLabels", Logical, true,
                    General.KillNumericLabels),
        SPRUCER_OPT("General", "General", "InsertLogging", Logical, true, General.InsertLogging),

        SPRUCER_OPT("Files", "Files", "SaveInBackup", Logical, true, Files.SaveInBackup),
        SPRUCER_OPT("Files", "Files", "Backup", Integer, true, Files.Backup),
        SPRUCER_OPT("Files", "Files", "BackupDirectory", String, true, Files.BackupDirectory),
        SPRUCER_OPT("Files", "Files", "Overwrite", Integer, true, Files.Overwrite),
        SPRUCER_OPT("Files", "Files", "LogOverwrite", Integer, true, Files.LogOverwrite),
        SPRUCER_OPT("Files", "Files", "PrettyPrinter", String, true, Files.PrettyPrinter),
        SPRUCER_OPT("Files", "Files", "CodeExt", WordList, true, Files.CodeExt),
        SPRUCER_OPT("Files", "Files", "FormExt", WordList, true, Files.FormExt),
        SPRUCER_OPT("Files", "Files", "ProjectExt", WordList, true, Files.ProjectExt),

        SPRUCER_OPT("Indentation", "Indentation", "AsIs", Logical, true, Indentation.AsIs),
        SPRUCER_OPT("Indentation", "Indentation", "CodeLine", Integer, true,
                    Indentation.CodeLine),
        SPRUCER_OPT("Indentation", "Indentation", "Declarations", Logical, true,
                    Indentation.Declarations),
        SPRUCER_OPT("Indentation", "Indentation", "BaseLines", Logical, true,
                    Indentation.BaseLines),
        SPRUCER_OPT("Indentation", "Indentation", "CaseStructure", Integer, true,
                    Indentation.CaseStructure),
        SPRUCER_OPT("Indentation", "Indentation", "IfStructure", Integer, true,
                    Indentation.IfStructure),
        SPRUCER_OPT("Indentation", "Indentation", "IndentAmount", Integer, true,
                    Indentation.IndentAmount),

        SPRUCER_OPT("Spell", "Spell", "Enabled", Logical, true, Spell.Enabled),
        SPRUCER_OPT("Spell", "Spell", "Comments", Logical, true, Spell.Comments),
        SPRUCER_OPT("Spell", "Spell", "FormLiterals", Logical, true, Spell.FormLiterals),
        SPRUCER_OPT("Spell", "Spell", "CodeLiterals", Logical, true, Spell.CodeLiterals),
        SPRUCER_OPT("Spell", "Spell", "IgnoreCaps", Logical, true, Spell.IgnoreCaps),
        SPRUCER_OPT("Spell", "Spell", "IgnoreNumbers", Logical, true, Spell.IgnoreNumbers),
        SPRUCER_OPT("Spell", "Spell", "IgnoreVBWords", Logical, true, Spell.IgnoreVBWords),
        SPRUCER_OPT("Spell", "Spell", "Dictionary", Integer, true, Spell.Dictionary),
        SPRUCER_OPT("Spell", "Spell", "CustomDictionary", String, true, Spell.CustomDictionary),

        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Where", Integer, true,
                    CommentBlocks.Where),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Overwrite", Logical, true,
                    CommentBlocks.Overwrite),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Module", Logical, true,
                    CommentBlocks.Module),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "ModuleFile", String, true,
                    CommentBlocks.ModuleFile),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "UDP", Logical, true, CommentBlocks.UDP),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "UDPFile", String, true,
                    CommentBlocks.UDPFile),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "Event", Logical, true,
                    CommentBlocks.Event),
        SPRUCER_OPT("CommentBlocks", "Comment Blocks", "EventFile", String, true,
                    CommentBlocks.EventFile),

        SPRUCER_OPT("WhiteSpace", "White Space", "Change", Integer, true, WhiteSpace.Change),
        SPRUCER_OPT("WhiteSpace", "White Space", "BeforeStart", Logical, true,
                    WhiteSpace.BeforeStart),
        SPRUCER_OPT("WhiteSpace", "White Space", "AfterStart", Logical, true,
                    WhiteSpace.AfterStart),
        SPRUCER_OPT("WhiteSpace", "White Space", "BeforeEnd", Logical, true,
                    WhiteSpace.BeforeEnd),
        SPRUCER_OPT("WhiteSpace", "White Space", "AfterEnd", Logical, true, WhiteSpace.AfterEnd),

        SPRUCER_OPT("Comments", "Comments", "StandAlone", Integer, true, Comments.StandAlone),
        SPRUCER_OPT("Comments", "Comments", "StandAloneColumn", Integer, true,
                    Comments.StandAloneColumn),
        SPRUCER_OPT("Comments", "Comments", "InLineColumn", Integer, true,
                    Comments.InLineColumn),
        SPRUCER_OPT("Comments", "Comments", "InLine", Integer, true, Comments.InLine),
        SPRUCER_OPT("Comments", "Comments", "InLineRight", Logical, true, Comments.InLineRight),
        SPRUCER_OPT("Comments", "Comments", "InLineNext", Logical, true, Comments.InLineNext),

        SPRUCER_OPT("Dialect", "Dialect", "Autodetect", Logical, true, Dialect.Autodetect),
        SPRUCER_OPT("Dialect", "Dialect", "Default", String, true, Dialect.Default),

        SPRUCER_OPT("Debug", "Debug", "LogFile", String, true, Debug.LogFile),
        SPRUCER_OPT("Debug", "Debug", "DisableErrorTraps", Logical, true,
                    Debug.DisableErrorTraps),
        SPRUCER_OPT("Debug", "Debug", "EnableFixUpTraps", Logical, true, Debug.EnableFixUpTraps),
        SPRUCER_OPT("Debug", "Debug", "LogEvents", Logical, true, Debug.LogEvents),
        SPRUCER_OPT("Debug", "Debug", "MouseMove", Logical, true, Debug.MouseMove),
        SPRUCER_OPT("Debug", "Debug", "LogIniFile", Logical, true, Debug.LogIniFile),
        SPRUCER_OPT("Debug", "Debug", "LogMiscellaneous", Logical, true, Debug.LogMiscellaneous),
        SPRUCER_OPT("Debug", "Debug", "LogTraceApplication", Logical, true,
                    Debug.LogTraceApplication),
        SPRUCER_OPT("Debug", "Debug", "LogTracePackages", Logical, true, Debug.LogTracePackages),
    };
    return entries;
}

#undef SPRUCER_OPT

std::string gProfileOverride;

} // namespace

void sbResetOptions() { Options = OptionsRecord{}; }

const std::vector<OptionInfo>& OptionTable() {
    static const std::vector<OptionInfo> table = [] {
        std::vector<OptionInfo> t;
        for (const auto& e : Entries()) {
            t.push_back(e.info);
        }
        return t;
    }();
    return table;
}

std::string fsProfileFile() { return gProfileOverride; }
void sbSetProfileFile(const std::string& path) { gProfileOverride = path; }

void sbGetUserInfo(bool& known) { known = Options.Program.User != "Unknown"; }
void sbGetINIInfo() {}
void sbPutINIInfo() {}
bool fblnValidProject(const std::string&) { return false; }

const OptionInfo* fnFindOption(std::string_view) { return nullptr; }
std::string fsGetOptionText(const OptionInfo&) { return {}; }
std::string fsSetOptionText(const OptionInfo&, std::string_view) { return "not yet"; }
std::string fsSetOptionAssignment(std::string_view) { return "not yet"; }

} // namespace sprucer
