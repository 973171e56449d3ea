#pragma once
// Every window of the program: created once at start in a fixed order (the
// main window first), shown and hidden, destroyed at the end. The pointers
// are null until CreateWindows and after DestroyWindows.
//
// A new dialog joins the program in four places: its class and its pointer
// declared here, the pointer defined in Windows.cpp, and its Create line in
// CreateWindows at its place in the order; a settings dialog also takes an
// entry in SettingsDialogs and/or FileLoadClosedWindows (and its sources a
// line in Sources.cmake).
class QWidget;

class TForm1;
class TProgress_Form;
class TGeometry_Form;
class TSens_Form;
class TMaxVes_Form;
class TGidro_Form;
class TJust_Azimut_Form;
class TJust_Dlina_Form;
class TJust_Ugol_Form;
class TVes_Form;
class TVylet_Form;
class TInfo_Form;
class TTest_Form;
class TGist_Form;
class TAbout_Form;
class TMaxVesView_Form;
class TOP_Name_Form;
class TFind_Form;
class TStorageFile_Form;

extern TForm1* Form1;
extern TProgress_Form* Progress_Form;
extern TGeometry_Form* Geometry_Form;
extern TSens_Form* Sens_Form;
extern TMaxVes_Form* MaxVes_Form;
extern TGidro_Form* Gidro_Form;
extern TJust_Azimut_Form* Just_Azimut_Form;
extern TJust_Dlina_Form* Just_Dlina_Form;
extern TJust_Ugol_Form* Just_Ugol_Form;
extern TVes_Form* Ves_Form;
extern TVylet_Form* Vylet_Form;
extern TInfo_Form* Info_Form;
extern TTest_Form* Test_Form;
extern TGist_Form* Gist_Form;
extern TAbout_Form* About_Form;
extern TMaxVesView_Form* MaxVesView_Form;
extern TOP_Name_Form* OP_Name_Form;
extern TFind_Form* Find_Form;
extern TStorageFile_Form* StorageFile_Form;  // opened on a storage file, not by the panel

// Creates all windows in their order and installs the progress window as the
// program's progress sink. The main window is not shown.
void CreateWindows();
// Destroys them in the reverse order and puts the default progress sink back.
void DestroyWindows();

// Closes each visible settings dialog, in the order of SettingsDialogs.
void CloseSettingsDialogs();
// Closes each visible window that a settings file load replaces the data of.
void CloseWindowsBeforeFileLoad();
