#pragma once
// Qt's own texts (the context menu of a text box, the standard dialogs) in Japanese, as
// every text of the program is: installs Qt's "qtbase_ja" catalogue into the application.

// Returns false when the catalogue is not installed; Qt's texts then stay English.
bool InstallQtJapanese();
