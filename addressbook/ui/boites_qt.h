#pragma once
// The address book's message boxes drawn by the desktop (QMessageBox), installed by main; the
// suite's yes/no question (messages.h) is put in them too. Enter presses the focused button in
// them and in every other window of the program.
namespace orifex::carnet {
void installer_boites_qt();
}
