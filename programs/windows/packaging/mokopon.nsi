; The per-user Windows installer: no administrator rights, a Start-menu entry with the game's
; icon, and an uninstaller registered with the system.
;   makensis -DVERSION=1.0.0 -DPROGRAM=mokopon.exe -DICON=mokopon.ico -DFONT_NOTES=folder \
;            -DOUTFILE=setup.exe mokopon.nsi
; 64-bit like the game, and so that a 64-bit Wine alone runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mokopon"
!define SHORTCUT "$SMPROGRAMS\モコポン.lnk"

Name "モコポン / ピチャポン"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Mokopon"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "モコポン"
VIAddVersionKey /LANG=1041 "CompanyName" "Mokopon"
VIAddVersionKey /LANG=1041 "LegalCopyright" "© 2026 Mokopon"
VIAddVersionKey /LANG=1041 "FileDescription" "モコポン / ピチャポン のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\mokopon.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

; Japanese Windows' own captions are wider than the button NSIS gives "インストール(&I)".
LangString INSTALL_BUTTON ${LANG_JAPANESE} "インストール"
LangString INSTALL_BUTTON ${LANG_ENGLISH} "&Install"
InstallButtonText $(INSTALL_BUTTON)

Section
  SetOutPath "$INSTDIR"
  File "/oname=mokopon.exe" "${PROGRAM}"
  ; The licences of the fonts built into the program, and where each is from: every text file
  ; the build wrote beside them.
  SetOutPath "$INSTDIR\fonts"
  File "${FONT_NOTES}/*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\mokopon.exe" "" "$INSTDIR\mokopon.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "モコポン / ピチャポン"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Mokopon"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mokopon.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\mokopon.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\fonts\*.txt"
  RMDir "$INSTDIR\fonts"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
