#pragma once

// Looks after the network-monitor driver's service entry: while the driver's file is there, its
// count of abnormal runs is reset; any other entry is deleted. Failures are ignored.
void CheckMonitorDriver();
