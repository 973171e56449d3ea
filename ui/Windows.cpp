#include "Windows.h"

#include <QWidget>
#include <functional>
#include <vector>

#include "About_.h"
#include "Find_.h"
#include "Geometry_.h"
#include "Gidro_.h"
#include "Gist_.h"
#include "Info_.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "MaxVesView_.h"
#include "MaxVes_.h"
#include "OP_Name_.h"
#include "Progress_.h"
#include "Sensor_.h"
#include "StorageFile_.h"
#include "Test_.h"
#include "Unit1.h"
#include "Ves_.h"
#include "Vylet_.h"

TForm1* Form1 = nullptr;
TProgress_Form* Progress_Form = nullptr;
TGeometry_Form* Geometry_Form = nullptr;
TSens_Form* Sens_Form = nullptr;
TMaxVes_Form* MaxVes_Form = nullptr;
TGidro_Form* Gidro_Form = nullptr;
TJust_Azimut_Form* Just_Azimut_Form = nullptr;
TJust_Dlina_Form* Just_Dlina_Form = nullptr;
TJust_Ugol_Form* Just_Ugol_Form = nullptr;
TVes_Form* Ves_Form = nullptr;
TVylet_Form* Vylet_Form = nullptr;
TInfo_Form* Info_Form = nullptr;
TTest_Form* Test_Form = nullptr;
TGist_Form* Gist_Form = nullptr;
TAbout_Form* About_Form = nullptr;
TMaxVesView_Form* MaxVesView_Form = nullptr;
TOP_Name_Form* OP_Name_Form = nullptr;
TFind_Form* Find_Form = nullptr;
TStorageFile_Form* StorageFile_Form = nullptr;

namespace {

// How to destroy what CreateWindows made, in creation order.
std::vector<std::function<void()>> destroyers;

template <class Window>
void Create(Window*& slot) {
  slot = new Window;
  destroyers.push_back([&slot] {
    delete slot;
    slot = nullptr;
  });
}

void CloseVisible(const std::vector<QWidget*>& windows) {
  for (QWidget* window : windows)
    if (window && window->isVisible()) window->close();
}

// The settings dialogs, in the order in which they are closed:
// Geometry_Form, Sens_Form, MaxVes_Form, Gidro_Form, Just_Azimut_Form,
// Just_Dlina_Form, Just_Ugol_Form, Ves_Form, Vylet_Form, MaxVesView_Form.
std::vector<QWidget*> SettingsDialogs() {
  return {
      Geometry_Form,   Sens_Form,      MaxVes_Form, Gidro_Form, Just_Azimut_Form,
      Just_Dlina_Form, Just_Ugol_Form, Ves_Form,    Vylet_Form, MaxVesView_Form,
  };
}

// The windows a settings file load closes, in this order:
// MaxVes_Form, Geometry_Form, Gidro_Form, Sens_Form, Just_Dlina_Form, Just_Ugol_Form.
std::vector<QWidget*> FileLoadClosedWindows() {
  return {
      MaxVes_Form, Geometry_Form, Gidro_Form, Sens_Form, Just_Dlina_Form, Just_Ugol_Form,
  };
}

}  // namespace

// The order of creation: Form1, Progress_Form, Geometry_Form, Sens_Form,
// MaxVes_Form, Gidro_Form, Just_Azimut_Form, Just_Dlina_Form, Just_Ugol_Form,
// Ves_Form, Vylet_Form, Info_Form, Test_Form, Gist_Form, About_Form,
// MaxVesView_Form, OP_Name_Form, Find_Form, then the storage window,
// StorageFile_Form, which the specified eighteen do not count.
void CreateWindows() {
  Create(Form1);
  Create(Progress_Form);
  Create(Geometry_Form);
  Create(Sens_Form);
  Create(MaxVes_Form);
  Create(Gidro_Form);
  Create(Just_Azimut_Form);
  Create(Just_Dlina_Form);
  Create(Just_Ugol_Form);
  Create(Ves_Form);
  Create(Vylet_Form);
  Create(Info_Form);
  Create(Test_Form);
  Create(Gist_Form);
  Create(About_Form);
  Create(MaxVesView_Form);
  Create(OP_Name_Form);
  Create(Find_Form);
  Create(StorageFile_Form);
  SetProgress(Progress_Form);
}

void DestroyWindows() {
  SetProgress(nullptr);
  while (!destroyers.empty()) {
    destroyers.back()();
    destroyers.pop_back();
  }
}

void CloseSettingsDialogs() { CloseVisible(SettingsDialogs()); }

void CloseWindowsBeforeFileLoad() { CloseVisible(FileLoadClosedWindows()); }
