#pragma once

namespace nolira {

// Everything the program sets on the application before it creates its
// window. Precondition: the QApplication exists.
void setUpApplication();

} // namespace nolira
