#pragma once
// The dialog module: templates, modal and modeless dialogs, the dialog
// keyboard, the file-open dialog, the native controls that dialogs are made
// of, and the MFC-style application, window and dialog classes.
#include "platform/controls/CommCtrl.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dlg/AfxApp.h"
#include "platform/dlg/AfxDialog.h"
#include "platform/dlg/AfxFileDialog.h"
#include "platform/dlg/AfxWnd.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/DialogTemplate.h"
#include "platform/dlg/FileDialog.h"
#include "platform/dlg/Stubs.h"
