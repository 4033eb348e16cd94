; The Windows setup of ZELK Manager, made by scripts/package-windows with makensis:
;   makensis -DVERSION=0.5 -DSTAGE=<the unpacked download> -DICON=<.ico> -DOUTFILE=<setup.exe> setup.nsi
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\ZELK Manager (or /D=), adds a Start-menu shortcut and the user's
; uninstall entry, and runs silently with /S. The uninstaller removes what the setup installed
; and nothing else: never a game folder; the game folder the manager remembers only when the
; player ticks it.
; A 64-bit setup for the 64-bit programs, so that it runs wherever they do.
Target amd64-unicode
!include "MUI2.nsh"

!define PRODUCT "ZELK Manager"
!define PUBLISHER "ZELK Manager developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELK Manager"
!define REMEMBERED "$LOCALAPPDATA\zelk-manager"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A setup over an older version installs into the folder that one used.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Setup of ${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Free software under the GNU General Public License, version 3 or later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Setup installs ${PRODUCT} ${VERSION} for you, in your own folders: \
it needs no administrator rights, and it changes no game folder.$\r$\n$\r$\n\
A setup over an older version replaces it in place.$\r$\n$\r$\nClick Next to continue."
!define MUI_FINISHPAGE_RUN "$INSTDIR\QX_Manager.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--choose"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "The game folders themselves are never touched: only the programs go."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The files of the download: scripts/package-windows lists each of them in these two files, the
; one to install them, the other to remove exactly those (and their folders, when empty).
Section "${PRODUCT}" Programs
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${STAGE}/../install-files.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\QX_Manager.exe" "--choose" \
    "$INSTDIR\QX_Manager.exe" 0 SW_SHOWNORMAL "" "The add-on manager for ZELK"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\QX_Manager.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${Programs} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.${PRODUCT}" UnPrograms
  SectionIn RO
  !include "${STAGE}/../remove-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  ; Removed only when empty: a file the player put there stays, with its folder.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Remembered game folder" UnRemembered
  Delete "${REMEMBERED}\game-folder"
  RMDir "${REMEMBERED}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnPrograms} "The programs, their shortcut and their entry in Apps."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnRemembered} "Forget which game folder ${PRODUCT} opens; the game folder itself stays as it is."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
