#pragma once

#include <cstdint>

#include "netengine/modes/mode_database.h"
#include "netengine/processes/process_row.h"

// The id under which a program is known: its own, or that of one of the two groups.
int ResolveSoftid(const YSoftIdentity& identity);

// Resolves the row's softid and sets its local id. An otherwise unknown process that the games
// database recognises is filed under that game.
void AssignProgramIds(YProcessRow& row, const YNetModeDatabase& database);

// Whether the user may be offered to end the process.
bool IsKillable(const YProcessRow& row, uint32_t host_pid);

// Stands for the kernel, whose traffic would otherwise belong to no program.
YProcessRow MakeSystemRow();
