/*
 * Turns an errno value into the matching Visual Basic error number and text. VbFileError asks
 * VbErrorFromErrno for the number, then VbErrorText for its wording, and packs both into a
 * RuntimeError. For ENOENT with a path the file system is consulted as well, so the answer depends
 * on whether the directory exists at that moment.
 */
#include "support/vb_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace sprucer {

namespace {

bool DirectoryOfExists(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return true; // the current directory
    }
    // For "/x" the part before the slash is empty, which names no directory, so the root is used;
    // "data/x" gives "data".
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st {};
    // A file standing where the directory should be counts as missing, and so does a directory
    // that stat cannot reach.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool VbIsFileError(int number) {
    return number >= VBERR_FIRST_FILE_ERROR && number <= VBERR_LAST_FILE_ERROR;
}

int VbErrorFromErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        // With "/a/b" the error is 53 when "/a" is a directory and 76 when it is not.
        return path.empty() || DirectoryOfExists(path) ? VBERR_FILE_NOT_FOUND
                                                       : VBERR_PATH_NOT_FOUND;
    // A component of the path is not a directory, so no look at the disk is needed.
    case ENOTDIR:
        return VBERR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return VBERR_PERMISSION_DENIED;
    case ETXTBSY:
        return VBERR_FILE_ALREADY_OPEN;
    case EIO:
        return VBERR_DEVICE_IO;
    case EEXIST:
        return VBERR_FILE_ALREADY_EXISTS;
    // An exhausted quota and a file over the size limit also mean the write found no room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return VBERR_DISK_FULL;
    case EMFILE:
    case ENFILE:
        return VBERR_TOO_MANY_FILES;
    case ENXIO:
    case ENODEV:
    case EBUSY:
        return VBERR_DEVICE_UNAVAILABLE;
#ifdef ENOMEDIUM
    // ENOMEDIUM is not part of POSIX, so the case exists just where the platform defines it.
    case ENOMEDIUM:
        return VBERR_DISK_NOT_READY;
#endif
    case EXDEV:
        return VBERR_RENAME_ACROSS_DRIVES;
    case ENAMETOOLONG:
        return VBERR_BAD_FILE_NAME;
    default:
        return VBERR_PATH_FILE_ACCESS; // EROFS, EISDIR, ELOOP, ...
    }
}

std::string VbErrorText(int number) {
    switch (number) {
    case 5:
        return "Invalid procedure call";
    case 6:
        return "Overflow";
    case 7:
        return "Out of memory";
    case 9:
        return "Subscript out of range";
    case 11:
        return "Division by zero";
    case 13:
        return "Type mismatch";
    case 14:
        return "Out of string space";
    case 28:
        return "Out of stack space";
    case VBERR_BAD_FILE_NAME_OR_NUMBER:
        return "Bad file name or number";
    case VBERR_FILE_NOT_FOUND:
        return "File not found";
    case VBERR_BAD_FILE_MODE:
        return "Bad file mode";
    case VBERR_FILE_ALREADY_OPEN:
        return "File already open";
    case VBERR_DEVICE_IO:
        return "Device I/O error";
    case VBERR_FILE_ALREADY_EXISTS:
        return "File already exists";
    case 59:
        return "Bad record length";
    case VBERR_DISK_FULL:
        return "Disk full";
    case VBERR_INPUT_PAST_END:
        return "Input past end of file";
    case 63:
        return "Bad record number";
    case VBERR_BAD_FILE_NAME:
        return "Bad file name";
    case VBERR_TOO_MANY_FILES:
        return "Too many files";
    case VBERR_DEVICE_UNAVAILABLE:
        return "Device unavailable";
    case VBERR_PERMISSION_DENIED:
        return "Permission denied";
    case VBERR_DISK_NOT_READY:
        return "Disk not ready";
    case VBERR_RENAME_ACROSS_DRIVES:
        return "Can't rename with different drive";
    case VBERR_PATH_FILE_ACCESS:
        return "Path/File access error";
    case VBERR_PATH_NOT_FOUND:
        return "Path not found";
    // PACKAGE_ERROR has no entry of its own and gets this text.
    default:
        return "Application-defined or object-defined error";
    }
}

RuntimeError VbFileError(const char* procedure, int err, const std::string& path) {
    const int number = VbErrorFromErrno(err, path);
    return RuntimeError(number, procedure, VbErrorText(number));
}

} // namespace sprucer
