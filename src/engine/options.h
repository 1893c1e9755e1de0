// The options record: every user setting, one group per profile section, read from SPRUC.INI
// at start and written back by the front end. Defaults hold before anything is read; a missing
// profile or key leaves the default. Every stored field is listed once, in OptionTable().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer {

inline constexpr const char* PROFILE_FILE_NAME = "SPRUC.INI";

// Program.TabWidth: ask once (tab-width dialog), or keep tabs as they are.
inline constexpr std::int16_t TAB_WIDTH_ASK = 99;
inline constexpr std::int16_t TAB_WIDTH_KEEP_TABS = -1;
// CommentBlocks.Where: no placement chosen yet.
inline constexpr std::int16_t COMMENT_BLOCKS_WHERE_NONE = 99;
// Comments.InLine: no placement chosen yet.
inline constexpr std::int16_t COMMENTS_INLINE_NONE = 99;

inline constexpr std::size_t MRU_COUNT = 4;

struct OptionsRecord {
    struct ProgramGroup {
        std::string Version; // written only: gVersion & " - " & gExeDate
        std::string User = "Unknown";
        std::string Company = "Unknown";
        bool VBLevel = false;
        bool DebugMenu = false;
        std::int16_t WindowState = 0;
        std::int16_t TabWidth = TAB_WIDTH_ASK;
        float Left = 0;
        float Top = 0;
        float Width = 0; // 0: no placement saved yet
        float Height = 0;
    } Program;

    struct ViewGroup {
        bool Toolbar = true;
        bool ToolTips = true;
        bool StatusBar = true;
        std::array<std::string, MRU_COUNT> MRU; // MRU[0] is "MRU1"
    } View;

    struct GeneralGroup {
        bool OptionExplicit = false;
        bool AlignAs = false;
        std::int16_t AlignAsColumn = 40;
        bool NextVariable = false;
        bool SplitDeclarations = false;
        bool SplitConsts = false;
        bool SplitIfs = false;
        bool SplitLabels = false;
        bool SplitMultiLines = false;
        std::int16_t Continuations = 0; // 0 keep, 1 join continued lines
        bool InsertContinuations = false;
        std::int16_t ContinuationColumn = 72;
        bool KillNumericLabels = false;
        bool InsertLogging = false;
    } General;

    struct FilesGroup {
        bool SaveInBackup = true;
        std::int16_t Backup = 0;
        std::string BackupDirectory;
        std::int16_t Overwrite = 2;
        std::int16_t LogOverwrite = 1; // 0 overwrite, 1 ask, 2 cycle
        std::string PrettyPrinter;
        std::vector<std::string> CodeExt{"BAS"}; // indexed from 0 in profile order
        std::vector<std::string> FormExt{"FRM"};
        std::vector<std::string> ProjectExt{"MAK"};
    } Files;

    struct IndentationGroup {
        bool AsIs = true;
        std::int16_t CodeLine = 0; // 0 automatic, 1 none
        bool Declarations = false;
        bool BaseLines = false;
        std::int16_t CaseStructure = 0;
        std::int16_t IfStructure = 0;
        std::int16_t IndentAmount = 4;
    } Indentation;

    struct SpellGroup {
        bool Enabled = false;
        bool Comments = false;
        bool FormLiterals = false;
        bool CodeLiterals = false;
        bool IgnoreCaps = false;
        bool IgnoreNumbers = false;
        bool IgnoreVBWords = true;
        std::int16_t Dictionary = 0;
        std::string CustomDictionary; // "" none; resolved when read (see sbGetINIInfo)
    } Spell;

    struct CommentBlocksGroup {
        std::int16_t Where = 0; // 0 after the procedure statement, 1 before, 99 none chosen
        bool Overwrite = false;
        bool Module = false;
        std::string ModuleFile;
        bool UDP = false;
        std::string UDPFile;
        bool Event = false;
        std::string EventFile;
    } CommentBlocks;

    struct WhiteSpaceGroup {
        std::int16_t Change = 0; // 0 no change, 1 remove blank lines, 2 insert blank lines
        bool BeforeStart = false;
        bool AfterStart = false;
        bool BeforeEnd = false;
        bool AfterEnd = false;
    } WhiteSpace;

    struct CommentsGroup {
        std::int16_t StandAlone = 0;
        std::int16_t StandAloneColumn = 4;
        std::int16_t InLineColumn = 40;
        std::int16_t InLine = COMMENTS_INLINE_NONE;
        bool InLineRight = false;
        bool InLineNext = false;
    } Comments;

    struct DialectGroup {
        bool Autodetect = true;
        std::string Default = "3"; // "3" Visual Basic 3.0, "4" Visual Basic 4.0
        std::string Current;       // not stored: the dialect of the file being spruced
    } Dialect;

    struct DebugGroup {
        std::string LogFile; // default set when read: the diagnostic log in the profile directory
        bool DisableErrorTraps = false;
        bool EnableFixUpTraps = false;
        bool LogEvents = false;
        bool MouseMove = false;
        bool LogIniFile = false;
        bool LogMiscellaneous = false;
        bool LogTraceApplication = false;
        bool LogTracePackages = false;
    } Debug;
};

extern OptionsRecord Options;

// Puts every field back to its default (the state before the profile is read).
void sbResetOptions();

// The profile this run reads and writes: gsWinDir & "SPRUC.INI" unless another file was set
// (the command line's --profile). An empty name restores the standard one.
std::string fsProfileFile();
void sbSetProfileFile(const std::string& path);

// Reads Program.User and Program.Company; known = false when the profile had no user name
// (the first run), in which case they come from WIN.INI or the account.
void sbGetUserInfo(bool& known);
// Reads every stored field from the profile; failing reads leave the field as it was.
void sbGetINIInfo();
// Writes every stored field to the profile, in the table's order.
void sbPutINIInfo();
// True when the name's extension (upper-cased) is one of Files.ProjectExt.
bool fblnValidProject(const std::string& fileName);

// The stored fields by profile name, for reading, writing and the command line's --set.
enum class OptionType { Logical, Integer, Single, String, WordList };

struct OptionInfo {
    const char* group;   // "CommentBlocks": the record's group name
    const char* section; // "Comment Blocks": the profile section
    const char* key;     // "Where": the profile key
    OptionType type;
    bool readFromProfile; // false for Program.Version, which is only written
};

// Every stored field, in the order the profile is written.
const std::vector<OptionInfo>& OptionTable();

// Finds "Group.Key" (case-insensitive; the section name may stand for the group).
const OptionInfo* fnFindOption(std::string_view name);

// The current value as the profile writes it: "Yes"/"No", decimal numbers, words joined by
// single blanks. Empty when the name is unknown (check with fnFindOption).
std::string fsGetOptionText(const OptionInfo& option);

// Sets an option from its profile text. Returns "" on success, otherwise a message naming the
// option and the rejected value; the field is unchanged then.
std::string fsSetOptionText(const OptionInfo& option, std::string_view value);

// "Group.Key=Value" as given on the command line; "" on success, else the error message.
std::string fsSetOptionAssignment(std::string_view assignment);

} // namespace sprucer
