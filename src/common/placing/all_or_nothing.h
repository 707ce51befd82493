// What a clerk can count on of a payment's files and its ledger, stated once: every header of this folder says how
// its part keeps these promises, and points here.
//
// All or nothing
// - A payment's files and its ledger change together, or neither does, whatever stops the program: a kill, a crash
//   of the machine, a line to the server cut, a folder that refuses a rename. Each file is written whole beside
//   its place first, under a name of its run's alone (files.h), and is on disk with the run's mark (marks.h) before
//   the ledger is committed; the commit lists it with the ledger (waiting_list.h), and only then is it renamed
//   into its place (placing.h).
// - A copy goes in place only over the very file that it was built on, or where none was: a run that adds its
//   lines to a file checks just before its commit that the file is still the one that it read, and stops with
//   nothing registered where another program wrote it meanwhile. The commit's list records that file for each copy,
//   and which file the copy is, so that whoever puts the copy in place later, the run's own renames included, does
//   the same; where the file changed since, only the run's own lines go after what it holds then (waiting_list.h).
//   Of two programs of one machine that add to files of one folder, the later one waits for the earlier one's
//   renames, in a window that says so, and reads the file after them (placing.h, locks.h).
// - No two programs ever wait for each other: every lock is taken in one order (locks.h). None waits for a clerk
//   while it holds a folder that another may wait for: a run lets go of its folders as its commit ends.
//
// What is whose
// - What a company's own database names (its list of waiting files, the receipts of its runs) is its own, under
//   any code that it has had; a copy of the database is another company, and never acts for the original: it
//   leaves the original's waiting files, marks and notes to it (company.h). Nothing is taken away, dropped or
//   changed on a guess of which company a database is: one that cannot tell keeps everything as it is.
// - A run's copies and marks are its own: no run ever writes over, takes away or puts in place another run's copy
//   (waiting_files.h). What a run that is gone and was never committed left is in nobody's way: any program of any
//   company that meets it takes it away, by its mark alone, without a company's code (marks.h). What a run that
//   may have been committed left is left to its company, and whoever else meets it is told whose it is.
//
// What a start does
// - Before its first window, a start puts in place every file that a committed run left listed and that still
//   lies beside its place, as that file and no other, and only over the file that it was built on
//   (placing_at_start.h, waiting_list.h); and it says whether each payment whose commit the program could not
//   confirm was made, or that it cannot tell yet (unconfirmed_commits.h).
// - Before a run writes a file, it puts in place the copy of it that its company left waiting, or stops before it
//   writes anything (waiting_files.h).
//
// What a clerk is told
// - Once the commit is made, whatever fails is told as a registered payment, with the files that wait, why, and
//   what to do: never to make the transfer again (placing.h). A file that waits is named at every start, with its
//   payment's payroll, periods and bank, until it is in place or its period's payments are cleared, which takes
//   its files off the list and their finished copies away (placing_at_start.h). A listed file whose copy is gone
//   is in place where the file is that copy, grown or not; it is lost only where the file is still the one that its
//   run found; otherwise the clerk is told that the program cannot tell, and how to look. No message advises
//   clearing a payment and making it again while its file may hold it.
// - A run that stops says why, and that nothing was registered; a program that cannot tell whether a payment was
//   registered says so, and how to find out, and never keeps a silence that the clerk would take for a no.
#pragma once
