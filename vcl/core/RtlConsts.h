/*
 * Holds the message texts that the library's exceptions carry, in one place so that the same
 * failure reads the same wherever it is raised. Texts with %s or %d are patterns to be filled in
 * before use, and their arguments must match in number, order and kind. Being inline constexpr,
 * each constant is a single object shared by the source files that include it.
 */
#pragma once

// The class library's own message texts, as its resource strings read.

inline constexpr const char* SAssertionFailed = "Assertion failed";
inline constexpr const char* SAssertError = "%s (%s, line %d)";
inline constexpr const char* SAbstractError = "Abstract Error";
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
// The quoted part is the offending format itself, passed in as an ordinary string argument.
inline constexpr const char* SInvalidFormat = "Format '%s' invalid or incompatible with argument";
inline constexpr const char* SArgumentMissing = "No argument for format '%s'";
inline constexpr const char* SInvalidCast = "Invalid class typecast";
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SOutOfMemory = "Out of memory";
inline constexpr const char* SOperationAborted = "Operation aborted";

// Raised by both TStream::ReadBuffer and TStream::readBytes when fewer bytes arrive than were
// asked for.
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SMemoryStreamError = "Out of memory while expanding memory stream";

inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* SListCountError = "List count out of bounds (%d)";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted string list";
inline constexpr const char* SDuplicateString = "String list does not allow duplicates";

inline constexpr const char* SAssignError = "Cannot assign a %s to a %s";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SDuplicateClass = "A class named %s already exists";
inline constexpr const char* SInvalidName = "'%s' is not a valid component name";
inline constexpr const char* SDuplicateName = "A component named %s already exists";
inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SPropertyReadOnly = "Property %s is read-only";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SMethodNotFound = "Method %s not found";
// The method's name comes first and the event's second; both are strings, so swapping them would
// go unnoticed.
inline constexpr const char* SIncompatibleMethod = "Method %s is incompatible with event %s";
inline constexpr const char* SNoFactory = "Cannot create an instance of the abstract class %s";

inline constexpr const char* SParseError = "%s on line %d";

// TRegistry fills this with the key as its caller gave it, not with the resolved full path.
inline constexpr const char* SRegCreateFailed = "Failed to create key %s";
inline constexpr const char* SRegGetDataFailed = "Failed to get data for '%s'";
inline constexpr const char* SRegSetDataFailed = "Failed to set data for '%s'";
// TRegistry::ReadBinaryData also uses this text for a value that is larger than the caller's
// buffer.
inline constexpr const char* SInvalidRegType = "Invalid data type for '%s'";

inline constexpr const char* SCannotCreateDir = "Unable to create directory";
