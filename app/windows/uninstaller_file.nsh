; The uninstaller's own file, where it runs in place (_?=) as the list of installed programs
; starts it: so run, its caller waits for the whole uninstall and gets its status, where NSIS's
; own way (NSIS 3.08), a copy of itself in %TEMP% that it starts and does not wait for, ends at
; once with 0 before any of this script has run. Windows removes no program's file while that
; program runs, and NSIS holds its own open without sharing its deletion, so it cannot even be
; moved away: once the rest of the release is gone, a hidden cmd.exe removes the file, and then
; the folder, as soon as the uninstaller has ended. Expects UNINSTALLER.

!define SYNCHRONIZE 0x00100000
!define CREATE_NO_WINDOW 0x08000000
!define INFINITE -1
; The option of the run that waits for the uninstaller to end, and the handle it waits on.
!define WAIT_OPTION "/WAITFOR="

; In un.onInit, first: the run that cmd.exe makes of the same file to learn when the
; uninstaller has ended, as it waits for what it runs until that program's file is free.
!macro QuitWhenWaitedFor
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "${WAIT_OPTION}" $R1
    ${IfNot} ${Errors}
        System::Call 'kernel32::WaitForSingleObject(p R1, i ${INFINITE}) i'
        Quit
    ${EndIf}
!macroend

; At the end of the uninstall section, in place of RMDir "$INSTDIR".
Function un.RemoveFolderAndSelf
    RMDir "$INSTDIR"
    ${If} $EXEPATH != "$INSTDIR\${UNINSTALLER}"
        Return
    ${EndIf}
    ; The handle to this process that the waiting run inherits, through cmd.exe, and waits on.
    System::Call 'kernel32::GetCurrentProcessId() i .R0'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 1, i R0) p .R0'
    ; The folder only if empty, as the user's own files may share it.
    StrCpy $R1 '"$SYSDIR\cmd.exe" /d /q /c ""$EXEPATH" /S ${WAIT_OPTION}$R0 _?=$INSTDIR & del "$EXEPATH" & rd "$INSTDIR""'
    ; STARTUPINFOW and PROCESS_INFORMATION, laid out for 64 bits.
    System::Call '*(&l4, i, p, p, p, i, i, i, i, i, i, i, i, &i2, &i2, i, p, p, p, p) p .R2'
    System::Call '*(p, p, i, i) p .R3'
    System::Call 'kernel32::CreateProcessW(p 0, w R1, p 0, p 0, i 1, i ${CREATE_NO_WINDOW}, p 0, p 0, p R2, p R3) i .R4'
    ${If} $R4 != 0
        System::Call '*$R3(p .R4, p .R5)'
        System::Call 'kernel32::CloseHandle(p R4)'
        System::Call 'kernel32::CloseHandle(p R5)'
    ${EndIf}
    System::Free $R2
    System::Free $R3
    System::Call 'kernel32::CloseHandle(p R0)'
FunctionEnd
