// The registry functions, reading keys and values from a registry file in the `.reg` text format.
//
// The file lies at $QUARLEX_REGISTRY, default /etc/quarlex/registry.reg, and is read afresh at
// every RegOpenKeyEx, so an edited file takes effect at the next open; an opened key keeps the
// values it had when it was opened. The file is parsed again only when its bytes changed, and
// parsing is linear in its size (continued lines included). Only reading is offered.
//
// The file (UTF-8, or UTF-16 with its byte-order mark as the Registry Editor exports it) starts
// with "Windows Registry Editor Version 5.00" or "REGEDIT4"; then [KEY] sections whose names
// begin with a full root name ("HKEY_LOCAL_MACHINE\SOFTWARE\..."; the short forms HKLM, HKCU,
// HKCR, HKU, HKCC are taken too), and under each its values, one a line:
//   "name"="text"      text, with \\ for a backslash and \" for a quote   (REG_SZ)
//   @="text"           the key's default (unnamed) value
//   "name"=dword:0000002a                                                    (REG_DWORD)
//   "name"=hex:01,02,..  or hex(n):..  bytes of type n (hex: is REG_BINARY); a line ending in "\"
//                      continues on the next
//   "name"=-  and [-KEY] delete what was read before.
// Blank lines and lines beginning with ";" are skipped. A line that cannot be read is skipped
// with a warning on the Qt log, and reading goes on; a file without the header line is not a
// registry file (opens return ERROR_BADDB). Key and value names are compared without regard to
// case; a key exists when it has a section or a section lies below it.
//
// Texts are handed out as UTF-8 bytes with a terminating zero byte (the single-byte form of the
// original functions). Text types given as hex(1), hex(2) or hex(7) bytes in a version-5 file are
// UTF-16 there and are converted to UTF-8 too.
#pragma once

#include <QString>

namespace platform::registry {

using HKEY = quint32;

// The predefined root keys.
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
constexpr HKEY HKEY_DYN_DATA = 0x80000006;

// Value types.
constexpr quint32 REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4,
                  REG_DWORD_BIG_ENDIAN = 5, REG_MULTI_SZ = 7, REG_QWORD = 11;

// Access rights. Any read access is granted; asking for a right to change something is refused.
constexpr quint32 KEY_QUERY_VALUE = 0x0001, KEY_SET_VALUE = 0x0002, KEY_CREATE_SUB_KEY = 0x0004,
                  KEY_ENUMERATE_SUB_KEYS = 0x0008, KEY_NOTIFY = 0x0010, KEY_CREATE_LINK = 0x0020,
                  KEY_READ = 0x20019;

// Results.
constexpr qint32 ERROR_SUCCESS = 0;
constexpr qint32 ERROR_FILE_NOT_FOUND = 2;   // no such key or value (or no registry file)
constexpr qint32 ERROR_ACCESS_DENIED = 5;    // a right to change something was asked for
constexpr qint32 ERROR_INVALID_HANDLE = 6;   // a handle that is not open
constexpr qint32 ERROR_INVALID_PARAMETER = 87;  // a needed pointer is null
constexpr qint32 ERROR_MORE_DATA = 234;      // the buffer is too small; *size holds the need
constexpr qint32 ERROR_BADDB = 1009;         // the file is not a registry file

// Opens subKey (names separated by "\"; empty names are skipped, so a trailing "\" does no harm)
// under an open key or a root, with the access samDesired (options is unused). On success stores
// a new handle in *result (never 0, never a root's value) and returns ERROR_SUCCESS; otherwise
// returns an error above and leaves *result 0 (ERROR_INVALID_PARAMETER when result is null).
qint32 RegOpenKeyEx(HKEY hKey, const QString& subKey, quint32 options, quint32 samDesired,
                    HKEY* result);

// Reads the value valueName (empty: the default value) of an open key or root. type (may be
// null) receives the value's type. With data null, *size receives the number of bytes the value
// needs; with data given, *size is the buffer's size on entry and the number of bytes written on
// return, and a buffer too small gives ERROR_MORE_DATA with the need in *size and data
// untouched. Returns ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_INVALID_HANDLE, ERROR_BADDB
// (a root read from a file that is not a registry file) or ERROR_INVALID_PARAMETER (data given
// without size).
qint32 RegQueryValueEx(HKEY hKey, const QString& valueName, quint32* type, quint8* data,
                       quint32* size);

// Closes an open key (closing a root does nothing). ERROR_INVALID_HANDLE for any other handle.
qint32 RegCloseKey(HKEY hKey);

// The registry file in force: $QUARLEX_REGISTRY, else /etc/quarlex/registry.reg.
QString registryFilePath();

}  // namespace platform::registry
