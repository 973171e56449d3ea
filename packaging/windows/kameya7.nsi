; The Windows installer of kameya7 (makensis; scripts/windows-installer passes
; the defines): the program folder into Program Files, a Start-menu entry and
; a desktop shortcut (a choice, on by default), .krn and .nkp files opened
; with kameya7.exe under their own icons, and an uninstaller that removes the
; files it installed, the shortcuts, the file types and its own registration.
; An installed older (or the same) version is removed first by its own
; uninstaller, silently; the files of the user's stay.
;   VERSION  the program's version      PROGRAM  the program folder
;   OUTFILE  the installer to write     FILES    an include with the
;            uninstaller's Delete and RMDir lines for that folder
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "КАМЕЯ-7"
!define PUBLISHER "kameya7 developers"
!define HOMEPAGE "https://kameya7.example.org/"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kameya7"
!define SETTINGS_TYPE "kameya7.krn"
!define STORAGE_TYPE "kameya7.nkp"

Name "${PRODUCT} ${VERSION}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\kameya7"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!define MUI_ICON "${__FILEDIR__}\kameya7.ico"
!define MUI_UNICON "${__FILEDIR__}\kameya7.ico"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; The installed version's own uninstaller, run in its folder (_?=) and
; waited for; it removes only what that version installed.
Function RemoveInstalledVersion
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Удаление установленной версии из $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}
FunctionEnd

; A file type: its name, its icon (a resource of kameya7.exe) and the
; program that opens it.
!macro FileType EXTENSION CLASS DESCRIPTION ICON
  WriteRegStr HKLM "Software\Classes\${EXTENSION}" "" "${CLASS}"
  WriteRegStr HKLM "Software\Classes\${CLASS}" "" "${DESCRIPTION}"
  WriteRegStr HKLM "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\kameya7.exe,${ICON}"
  WriteRegStr HKLM "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\kameya7.exe" "%1"'
!macroend

; A file type is left alone when another program has taken it over since.
!macro RemoveFileType EXTENSION CLASS
  ReadRegStr $0 HKLM "Software\Classes\${EXTENSION}" ""
  StrCmp $0 "${CLASS}" 0 +2
  DeleteRegKey HKLM "Software\Classes\${EXTENSION}"
  DeleteRegKey HKLM "Software\Classes\${CLASS}"
!macroend

Section "!Программа ${PRODUCT}" SectionProgram
  SectionIn RO
  Call RemoveInstalledVersion
  SetOutPath "$INSTDIR"
  File /r "${PROGRAM}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kameya7.exe"

  !insertmacro FileType ".krn" "${SETTINGS_TYPE}" "Файл параметров крана ${PRODUCT}" "-2"
  !insertmacro FileType ".nkp" "${STORAGE_TYPE}" "Данные накопителя ${PRODUCT}" "-3"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kameya7.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; the file types changed
SectionEnd

Section "Ярлык на рабочем столе" SectionDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\kameya7.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа, её файлы и пункт в меню «Пуск»"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Значок программы на рабочем столе"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there: a folder the user chose that holds
; other files keeps them, and is removed only when it ends up empty.
Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  !insertmacro RemoveFileType ".krn" "${SETTINGS_TYPE}"
  !insertmacro RemoveFileType ".nkp" "${STORAGE_TYPE}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
