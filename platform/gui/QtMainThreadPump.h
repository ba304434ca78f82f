#pragma once

namespace platform {

/**
 * Lets the Qt event loop of the running application pump the main-thread queue: each
 * queued task schedules one pump as a queued call on the application object. Call once
 * after the application object exists.
 */
void installQtMainThreadPump();
/** Leaves pumping to the program again. */
void removeQtMainThreadPump();

} // namespace platform
