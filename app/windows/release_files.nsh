; What the setup and the uninstaller do to an installed release's files, so that neither leaves
; one half replaced or half removed. Every file a release keeps (in $INSTDIR, and in
; $EarlierFolder where an upgrade moves it elsewhere) and its shortcut is checked first, and while
; one cannot be replaced now the user is asked to close the game; then each is renamed aside,
; beside itself, until the new release is whole (or the old one gone), and only then removed. A
; failure on the way puts them back. Expects PROGRAM, LICENSE_FILE, UNINSTALLER and SHORTCUT.

; Windows' own numbers, as CreateFileW and GetFileAttributesW take and give them.
!define /math WRITE_AND_DELETE 0x40000000 | 0x00010000
!define OPEN_EXISTING 3
!define FILE_ATTRIBUTE_READONLY 1
!define INVALID_HANDLE_VALUE -1
; What a file is called while it is set aside.
!define SET_ASIDE ".previous"
; The exit status of a run that changed nothing: NSIS's own for a run the user cancelled, and for
; one its script aborted.
!define CANCELLED 1
!define REFUSED 2
; How long, in tenths of a second, the uninstaller gives the installed one to end.
!define UNINSTALLER_ENDS 20

Var EarlierFolder
; The folder the setup made for the release, to go again if the setup fails.
Var MadeFolder
; The first file found that cannot be replaced or removed now, for the prompt.
Var BusyFile
; 1 once every file is set aside: what stands in their places since then is the new release's.
Var Replacing

; Calls FUNCTION with each file that a release keeps in FOLDER on the stack: this release's and
; every earlier one's, which an upgrade takes the place of.
!macro ForEachFileIn FUNCTION FOLDER
    ${If} "${FOLDER}" != ""
        Push "${FOLDER}\${PROGRAM}"
        Call ${FUNCTION}
        Push "${FOLDER}\${LICENSE_FILE}"
        Call ${FUNCTION}
        Push "${FOLDER}\${UNINSTALLER}"
        Call ${FUNCTION}
    ${EndIf}
!macroend

!macro ForEachFile FUNCTION
    !insertmacro ForEachFileIn ${FUNCTION} "$INSTDIR"
    !insertmacro ForEachFileIn ${FUNCTION} "$EarlierFolder"
    Push "${SHORTCUT}"
    Call ${FUNCTION}
!macroend

; The functions for the setup (UN empty) or the uninstaller (UN "un."), which asks with PROMPT.
!macro ReleaseFileFunctions UN PROMPT
    ; BusyFile becomes the file on the stack, unless it is missing or can be replaced now: not
    ; read-only, and held open by no one. A running program holds its own file against writing,
    ; as does any program that keeps a file open without sharing it. The uninstaller run in
    ; place (_?=), which NSIS leaves where it is, is not the release's to check.
    Function ${UN}CheckFile
        Exch $R0
        Push $R1
        ${If} ${FileExists} $R0
        ${AndIf} $R0 != $EXEPATH
            System::Call 'kernel32::GetFileAttributesW(w R0) i .R1'
            IntOp $R1 $R1 & ${FILE_ATTRIBUTE_READONLY}
            ${If} $R1 != 0
                StrCpy $BusyFile $R0
            ${Else}
                System::Call 'kernel32::CreateFileW(w R0, i ${WRITE_AND_DELETE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .R1'
                ${If} $R1 == ${INVALID_HANDLE_VALUE}
                    StrCpy $BusyFile $R0
                ${Else}
                    System::Call 'kernel32::CloseHandle(p R1)'
                ${EndIf}
            ${EndIf}
        ${EndIf}
        Pop $R1
        Pop $R0
    FunctionEnd

    ; Returns once every file can be replaced. Silent, it quits and changes nothing; asked, the
    ; user retries after closing the game, or cancels, which changes nothing either.
    Function ${UN}WaitUntilFree
        !if "${UN}" == "un."
            ; Started without _?=, from its folder by hand, this is a copy that the installed
            ; uninstaller started and then ends: it may be ending yet.
            ${For} $R0 1 ${UNINSTALLER_ENDS}
                StrCpy $BusyFile ""
                Push "$INSTDIR\${UNINSTALLER}"
                Call ${UN}CheckFile
                ${IfThen} $BusyFile == "" ${|} ${ExitFor} ${|}
                Sleep 100
            ${Next}
        !endif
      check:
        StrCpy $BusyFile ""
        !insertmacro ForEachFile ${UN}CheckFile
        StrCmp $BusyFile "" free
        IfSilent refuse
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PROMPT}" IDRETRY check
        SetErrorLevel ${CANCELLED}
        Quit
      refuse:
        SetErrorLevel ${REFUSED}
        Quit
      free:
    FunctionEnd

    ; A file set aside from an interrupted run before is stale: it goes first. Windows renames
    ; even a running program's file, which the check above has ruled out.
    Function ${UN}SetAside
        Exch $R0
        ${If} ${FileExists} $R0
        ${AndIf} $R0 != $EXEPATH
            ${If} ${FileExists} "$R0${SET_ASIDE}"
                Delete "$R0${SET_ASIDE}"
            ${EndIf}
            Rename $R0 "$R0${SET_ASIDE}"
        ${EndIf}
        Pop $R0
    FunctionEnd

    Function ${UN}DeleteWritten
        Exch $R0
        ${If} $R0 != $EXEPATH
            Delete $R0
        ${EndIf}
        Pop $R0
    FunctionEnd

    Function ${UN}PutBack
        Exch $R0
        ${If} ${FileExists} "$R0${SET_ASIDE}"
            Rename "$R0${SET_ASIDE}" $R0
        ${EndIf}
        Pop $R0
    FunctionEnd

    ; Also a stale one. Where a program started in the moment between the check and the
    ; renaming runs from a file set aside, that file stays until a later run removes it: Windows
    ; removes files at its next start only for an administrator, whom this setup does not ask for.
    Function ${UN}RemoveSetAside
        Exch $R0
        ${If} ${FileExists} "$R0${SET_ASIDE}"
            Delete "$R0${SET_ASIDE}"
        ${EndIf}
        Pop $R0
    FunctionEnd
!macroend

; Waits until the files can be replaced, and sets them aside. Where one cannot be, the run
; fails, and its failure callback (.onInstFailed, un.onUninstFailed) puts them back.
!macro SetReleasesAside UN
    Call ${UN}WaitUntilFree
    ClearErrors
    !insertmacro ForEachFile ${UN}SetAside
    ${If} ${Errors}
        Abort
    ${EndIf}
    StrCpy $Replacing 1
!macroend

!macro RemoveSetAside UN
    !insertmacro ForEachFile ${UN}RemoveSetAside
!macroend

!macro PutReleasesBack UN
    ${If} $Replacing == 1
        !insertmacro ForEachFile ${UN}DeleteWritten
    ${EndIf}
    !insertmacro ForEachFile ${UN}PutBack
!macroend
