#pragma once

// The panel's four usage reports. Each is sent by the given worker, after those given to it before;
// without the suite's report library they do nothing.

class SerialWorker;

// How the panel came to be shown. When another component has announced in the suite's data file
// that it will make this report, the source is left there for it instead.
void YSendSourceReport(SerialWorker& sender, int source);

// A speed test has succeeded.
void YSendTestReport(SerialWorker& sender, bool started_by_user);

// The user has picked a mode. Both are given as ReportModeCode answers them.
void YSendModeReport(SerialWorker& sender, int first_mode, int last_mode);

// What the user did while the panel was shown.
void YSendCapReport(SerialWorker& sender, int bandwidth, bool tip_opened, bool cap_changed,
                    bool program_ended);

// The reports number the modes in their own way; 0 for a number that is no mode.
int ReportModeCode(int mode);

// The source to report for the "from" of the host's last navigation.
int ReportSourceCode(int navigation_source);
