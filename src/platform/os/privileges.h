// The rights of a set-user-ID or set-group-ID install. The program runs with
// the user's own IDs; it takes the installed ones back once, to open the port
// device, and then gives them up for good.
#pragma once

// At start-up: the effective user and group IDs become the real ones; the
// saved ones stay, so that the installed rights can be taken back once.
void dropPrivileges();
// Makes the saved IDs effective again (where they differ). Failing, the user's
// own rights stay in force.
void takeInstalledPrivileges();
// Real, effective and saved user and group IDs all become the real ones, so
// that nothing later can regain the installed rights. Aborts the program when
// the system refuses.
void dropPrivilegesForGood();
// True in a set-user-ID or set-group-ID run, or one with file capabilities:
// the kernel marks such a run secure from its start to its end, even once the
// rights are given up for good. Otherwise true while effective or saved IDs
// differ from the real ones.
bool privilegedRun();
