; A wizard for the rules that answer one: Modern UI pages replacing each
; other in one frame, the same button reading "Next >", "I Agree",
; "Install", "Next >" (enabled once the install is over) and "Finish".
; The install takes longer than qvlist's default timeout. makensis -DOUT=FILE
; -DLICENCE=FILE; run with /D=FOLDER last, where installed.txt is written.
Unicode true
!include "MUI2.nsh"

Name "QvWizard"
OutFile "${OUT}"
RequestExecutionLevel user
InstallDir "$TEMP\QvWizard"
; The install page waits for its Next, enabled late.
!define MUI_FINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Section "Files" files
  SectionIn RO
  SetOutPath "$INSTDIR"
  DetailPrint "Taking a while"
  Sleep 7000
  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "installed"
  FileClose $0
SectionEnd
