#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace ostrel {

/** The folder every editor's work folder lives in, with a trailing delimiter. */
std::string WorkFolderRoot();

/** The name of the mutex that marks a live editor's work folder. */
std::string InstanceMutexName(const std::string& InstanceID);

/** Six upper-case hexadecimal digits drawn from the generator. */
std::string DrawInstanceID(std::mt19937& Random);

/**
 * Gives this editor its work folder: deletes the folders of editors that no longer run,
 * draws an instance id whose mutex no live editor holds (drawing again while one does),
 * takes the mutex and creates the folder. Answers whether the root folder existed before.
 * A folder that cannot be made shows the reason and ends the process with exit code 1:
 * the editor cannot keep its working copies anywhere else without sharing them.
 */
bool SetUpWorkFolder(std::mt19937& Random);

/** Deletes the folders in the root that no live editor holds; the mutex of each is held
 *  while its folder goes, so no editor can take the name meanwhile. */
void RemoveDeadWorkFolders();

/** The first BufferLength - 1 bytes of the work folder and a zero into Buffer (nothing for
 *  a length of 0); answers the length the whole path needs, its zero included. */
uint32_t CopyWorkFolder(uint32_t BufferLength, char* Buffer);

/** Deletes the work folder, once; a second call does nothing. */
void DeleteWorkFolder();

} // namespace ostrel
