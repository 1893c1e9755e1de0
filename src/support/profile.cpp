/*
 * Reads and writes INI settings as strings, logical values and word lists, adding an
 * initialization check, tracing and raised errors to the INI engine. The logical and word calls
 * convert to or from text and go through the string calls, so path choice, logging and error
 * handling for them happen there. IfbInit must run first, or the getters and writers raise. Names
 * ending in Private take a file name; the other getters read WIN.INI.
 */
#include "support/profile.h"

#include "support/ini_file.h"
#include "support/log.h"
#include "support/process_info.h"
#include "support/status.h"
#include "support/stb_string.h"

namespace sprucer {

namespace {

constexpr const char* CRLF = "\r\n";

bool gInitialized = false;

void RequireInit(const char* procedure) {
    if (!gInitialized) {
        RaisePackageError(procedure, STATUS_NOT_INITIALIZED);
    }
}

// Visual Basic's Trim$: blanks only.
std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Changes only a to z and ignores the locale, so bytes of accented or multibyte characters pass
// through unchanged.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// The name passed in is that of the public procedure, so the error points at the call that was
// made. Values are limited to PROFILE_BUFFER_SIZE - 1 characters.
void ReadString(const char* procedure, const std::string& path, const std::string& App,
                const std::string& Key, const std::string& Default, std::string& Value) {
    const long n = IniGetString(path, App, Key, Default, Value, PROFILE_BUFFER_SIZE);
    if (n < 0) {
        // Carries the engine's -1 as the reason, so it is set before the error is raised. A
        // missing file does not come here; it simply yields the default.
        Reason = static_cast<std::int16_t>(n);
        RaisePackageError(procedure, STATUS_READ_FAILED);
    }
}

// Only "no" in any case and "0", blanks around them ignored, are false. All other text is true,
// including "False", "Off" and an empty value.
std::int16_t ToLogical(const std::string& text) {
    const std::string t = TrimBlanks(UpperAscii(text));
    return t == "NO" || t == "0" ? VB_FALSE : VB_TRUE;
}

void SplitWords(const std::string& text, std::vector<std::string>& words) {
    if (!StbIsInitialized()) {
        StbInit(); // start-up initialises the profile package before the string package
    }
    StbExtractAllWords(text, words);
}

} // namespace

// A name with a slash is used as it stands, so "./x.ini" is relative to the current directory. A
// bare "SPRUC.INI" goes under the profile directory, for example
// "/home/u/.config/sprucer/SPRUC.INI".
std::string IfbProfilePath(const std::string& file) {
    if (file.find('/') != std::string::npos) {
        return file;
    }
    const std::string dir = ProfileDirectory();
    return dir.empty() || file.empty() ? std::string() : dir + "/" + file; // "": nowhere
}

// Call it after LobInit: before that the log neither queues nor has a file, and the banner would
// be dropped. A second call only sets Status.
void IfbInit() {
    if (gInitialized) {
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    gInitialized = true;
    LobWrite(VersionBanner("profile.cpp", PROFILE_VERSION) + CRLF + " " +
             VersionBanner("profile.h", PROFILE_VERSION) + CRLF + " " +
             VersionBanner("ini_file.h", PROFILE_VERSION));
}

bool IfbIsInitialized() {
    return gInitialized;
}

void IfbGetString(const std::string& App, const std::string& Key, const std::string& Default,
                  std::string& Value) {
    const TraceScope trace(TraceCategory::Package, "IfbGetString");
    RequireInit("IfbGetString");
    if (LogIniFile) {
        LobWrite(std::string("Reading WIN.INI...") + CRLF + " App=" + App + " Key=" + Key +
                 " Default=|" + Default + "|");
    }
    ReadString("IfbGetString", IfbProfilePath(WIN_INI), App, Key, Default, Value);
    if (LogIniFile) {
        LobWrite("Value=|" + Value + "|");
    }
}

void IfbGetStringPrivate(const std::string& App, const std::string& Key, const std::string& Default,
                         std::string& Value, const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbGetStringPrivate");
    RequireInit("IfbGetStringPrivate");
    if (LogIniFile) {
        LobWrite("Reading INI-file " + file + "..." + CRLF + " App=" + App + " Key=" + Key +
                 " Default=|" + Default + "|");
    }
    ReadString("IfbGetStringPrivate", IfbProfilePath(file), App, Key, Default, Value);
    if (LogIniFile) {
        LobWrite("Value=|" + Value + "|");
    }
}

std::int16_t IfbGetLogical(const std::string& App, const std::string& Key, std::int16_t Default) {
    const TraceScope trace(TraceCategory::Package, "IfbGetLogical");
    // IfbGetString checks this too, but checking here first makes the error name the procedure the
    // caller used.
    RequireInit("IfbGetLogical");
    if (LogIniFile) {
        LobWrite("Default=|" + StrNum(Default) + "|");
    }
    std::string text;
    // The default travels as text and comes back through ToLogical like a stored value, so 0
    // returns VB_FALSE and any other default returns VB_TRUE, not the number passed in.
    IfbGetString(App, Key, StrNum(Default), text);
    const std::int16_t result = ToLogical(text);
    if (LogIniFile) {
        LobWrite("Value=|" + StrNum(result) + "|");
    }
    return result;
}

std::int16_t IfbGetLogicalPrivate(const std::string& App, const std::string& Key,
                                  std::int16_t Default, const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbGetLogicalPrivate");
    RequireInit("IfbGetLogicalPrivate");
    if (LogIniFile) {
        LobWrite("Default=|" + StrNum(Default) + "|");
    }
    std::string text;
    IfbGetStringPrivate(App, Key, StrNum(Default), text, file);
    const std::int16_t result = ToLogical(text);
    if (LogIniFile) {
        LobWrite("Value=|" + StrNum(result) + "|");
    }
    return result;
}

// The default is split by the same rules as a stored value, so it is given as one string of words.
void IfbGetWords(const std::string& App, const std::string& Key, const std::string& Default,
                 std::vector<std::string>& words) {
    const TraceScope trace(TraceCategory::Package, "IfbGetWords");
    RequireInit("IfbGetWords");
    std::string text;
    IfbGetString(App, Key, Default, text);
    SplitWords(text, words);
}

void IfbGetWordsPrivate(const std::string& App, const std::string& Key, const std::string& Default,
                        std::vector<std::string>& words, const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbGetWordsPrivate");
    RequireInit("IfbGetWordsPrivate");
    std::string text;
    IfbGetStringPrivate(App, Key, Default, text, file);
    SplitWords(text, words);
}

void IfbWriteStringPrivate(const std::string& App, const std::string& Key, const std::string& Value,
                           const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbWriteStringPrivate");
    RequireInit("IfbWriteStringPrivate");
    // Blanks at either end are not stored, so a value that depends on them does not survive a
    // write and a read.
    const std::string value = TrimBlanks(Value);
    if (LogIniFile) {
        LobWrite("Writing INI-file " + file + "..." + CRLF + " App=" + App + " Key=" + Key +
                 " Value=|" + value + "|");
    }
    // Only a bare name lives in the profile directory; for a path with a slash no directory is
    // created. The result is not tested, as the write below decides success or failure.
    if (file.find('/') == std::string::npos) {
        EnsureProfileDirectory();
    }
    std::string error;
    if (!IniWriteString(IfbProfilePath(file), App, Key, value, &error)) {
        if (LogIniFile) {
            // The engine's explanation goes only to the log, and only with LogIniFile on; the
            // raised error carries just the status and reason 0.
            LobWrite("Write refused: " + error);
        }
        RaisePackageError("IfbWriteStringPrivate", STATUS_WRITE_FAILED, 0);
    }
}

void IfbWriteEntriesPrivate(const std::vector<IniEntry>& entries, const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbWriteEntriesPrivate");
    RequireInit("IfbWriteEntriesPrivate");
    // Works on a copy so that the caller's entries keep their blanks.
    std::vector<IniEntry> trimmed = entries;
    for (IniEntry& entry : trimmed) {
        entry.value = TrimBlanks(entry.value);
        if (LogIniFile) {
            // Logged before the write, so these lines show what was attempted. If one entry is
            // refused, none of those listed has been stored.
            LobWrite("Writing INI-file " + file + "..." + CRLF + " App=" + entry.section +
                     " Key=" + entry.key + " Value=|" + entry.value + "|");
        }
    }
    if (file.find('/') == std::string::npos) {
        EnsureProfileDirectory();
    }
    std::string error;
    if (!IniWriteStrings(IfbProfilePath(file), trimmed, &error)) {
        if (LogIniFile) {
            LobWrite("Write refused: " + error);
        }
        RaisePackageError("IfbWriteEntriesPrivate", STATUS_WRITE_FAILED, 0);
    }
}

void IfbWriteLogicalPrivate(const std::string& App, const std::string& Key, std::int16_t Value,
                            const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbWriteLogicalPrivate");
    RequireInit("IfbWriteLogicalPrivate");
    // Any nonzero value is stored as "Yes", and ToLogical reads both words back correctly.
    IfbWriteStringPrivate(App, Key, Value != 0 ? "Yes" : "No", file);
}

// Puts one blank after each word: "a" and " b " give "a b ". An empty word adds only its blank,
// and an empty list gives "".
std::string IfbWordsText(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += TrimBlanks(word);
        text += ' ';
    }
    return text;
}

void IfbWriteWordsPrivate(const std::string& App, const std::string& Key,
                          const std::vector<std::string>& words, const std::string& file) {
    const TraceScope trace(TraceCategory::Package, "IfbWriteWordsPrivate");
    RequireInit("IfbWriteWordsPrivate");
    // The blank after the last word is trimmed by IfbWriteStringPrivate, so it does not reach the
    // file. An empty list stores an empty value and does not remove the key.
    IfbWriteStringPrivate(App, Key, IfbWordsText(words), file);
}

} // namespace sprucer
