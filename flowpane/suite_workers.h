#pragma once

#include "common/serial_worker.h"

// The workers that make the panels' calls of the suite's components: one for each component,
// shared by every panel that the module makes. A component that never answers so holds one thread
// of the host, however many panels come and go and however often the user asks.
SerialWorker& ReportSender();       // The report library.
SerialWorker& FloatWindowCaller();  // The event library's channel to the small float window.
SerialWorker& TrayCaller();         // The tray's pipe.
SerialWorker& ForumOpener();        // The tray or the domain helper, on the way to the forum page.
