// What every window of the game shares, and how a run ends.
#pragma once

namespace nolira {

// Everything the program sets on the application before it creates its
// window. Precondition: the QApplication exists.
void setUpApplication();

// What main() returns once the event loop has ended with `status`: `status`.
// Where Qt cannot take its windowing platform down safely, the process ends
// here instead, with `status`, leaving the platform as it stands.
// Precondition: the event loop has returned.
int finishRun(int status);

} // namespace nolira
