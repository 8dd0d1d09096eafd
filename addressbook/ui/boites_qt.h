#pragma once
// The address book's message boxes drawn by the desktop (QMessageBox), installed by main.
namespace orifex::carnet {
void installer_boites_qt();
}
