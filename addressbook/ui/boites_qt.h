#pragma once
// The address book's message boxes drawn by the desktop (QMessageBox), installed by main; the
// suite's yes/no question (messages.h) is put in them too.
namespace orifex::carnet {
void installer_boites_qt();
}
