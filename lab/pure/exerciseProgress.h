// Which exercises a student has done, kept between runs (platform/stateStore.h,
// as "progress.txt"): a line for each exercise tried, its set's title, its
// name, done or open, and the tries, separated by tabs. The file is read
// strictly; a damaged one is set aside beside the new one, never lost, and
// one that cannot be read is left as it is and not written. Each keeping
// reads the file again and adds this lab's tries since to what it holds, so
// that two labs at once (two windows, a lab and a page) lose nothing.
#pragma once

#include <string>
#include <vector>

#include "lab/pure/exerciseFile.h"
#include "lab/pure/labText.h"

constexpr const char* progressName = "progress.txt";
constexpr size_t maxProgressBytes = 1024 * 1024;

struct ExerciseRecord {
    std::string set;  // the set's title (Russian)
    std::string id;
    bool done;
    int tries;        // answers checked, or edits made towards a target
};

struct Progress {
    std::vector<ExerciseRecord> records;  // as last read or kept, with this lab's tries since
    std::vector<ExerciseRecord> unkept;   // this lab's tries since, and what it has done: kept next
    bool keepable = true;                 // what is kept could be read: it may be replaced
    std::string problem;                  // else why not, said once
};

// The text of the progress file, and back: false with "line N: why" for a
// text that is not one.
std::string progressText(const Progress& progress);
bool parseProgress(const std::string& text, Progress& result, std::string& why);

// The progress kept; where none is, none. A damaged file is set aside and
// the progress begins anew; one that cannot be read (no right to, too large,
// a link) stays as it is, and nothing is kept this time. message then says
// so in one line, else is empty.
void loadProgress(Progress& result, std::string& message);
// Begins anew: the progress kept is set aside beside it (as a damaged file
// is), so that nothing is lost; message says where, or why it could not be.
bool resetProgress(std::string& message);
// Keeps it: what is kept read again, this lab's tries since added to it, and
// the whole put in its place, with no other lab's keeping between; the
// records then hold what the other labs kept too. False with why, and
// nothing changed, where it cannot be read or written.
bool saveProgress(Progress& progress, std::string& why);

// Tries of an exercise of a set, and whether it is done now: in its record,
// made where there is none yet, and among what is kept next.
void noteTries(Progress& progress, const ExerciseSet& set, const Exercise& exercise, int tries,
               bool done);

// The record of an exercise of a set, made where there is none yet.
ExerciseRecord& recordOf(Progress& progress, const ExerciseSet& set, const Exercise& exercise);
// The same, or null where it was never tried.
const ExerciseRecord* findRecord(const Progress& progress, const ExerciseSet& set,
                                 const Exercise& exercise);

// What a student hands in: the set's title, then each exercise, done or
// not, with its tries, a line each.
std::string progressSummary(const ExerciseSet& set, const Progress& progress, Script script);
