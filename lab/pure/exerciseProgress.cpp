/*
 * Keeps the tries and the done marks of exercises as tab-separated lines in a state file, and
 * merges them with what is there at each keeping. loadProgress fills the records, noteTries adds
 * to both records and unkept, and saveProgress has changeStateText call addUnkept, which adds only
 * unkept to the file as it stands now. Records are matched by the set's first title and the
 * exercise's id, with the title's tabs and line breaks made spaces on both sides.
 */
#include "lab/pure/exerciseProgress.h"

#include <cstdio>

#include "lab/pure/numberText.h"
#include "platform/stateStore.h"

namespace {

// The leading # makes parseProgress skip this line when the text is read back.
const char* const header = "# matrix-transforms: exercises tried: set, exercise, done or open, tries";

// A title may hold a tab, which the file's lines cannot: a space in its place.
std::string withoutTabs(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Empty fields are kept, so n tabs give n + 1 parts: "a\t\tb" gives "a", "" and "b", and the
// caller can rely on the count.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    size_t begin = 0;
    while (true) {
        const size_t tab = line.find('\t', begin);
        result.push_back(line.substr(begin, tab == std::string::npos ? tab : tab - begin));
        if (tab == std::string::npos) return result;
        begin = tab + 1;
    }
}

}  // namespace

std::string progressText(const Progress& progress) {
    std::string text = std::string(header) + "\n";
    for (const ExerciseRecord& record : progress.records)
        text += withoutTabs(record.set) + "\t" + record.id + "\t" + (record.done ? "done" : "open") +
                "\t" + std::to_string(record.tries) + "\n";
    return text;
}

bool parseProgress(const std::string& text, Progress& result, std::string& why) {
    // Read into a local first, so that result is untouched when a line is refused.
    Progress read;
    size_t begin = 0;
    int line = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(begin, end - begin);
        begin = end + 1;
        // Counted before blank and comment lines are skipped, so the number in why is the line's
        // place in the file.
        ++line;
        if (row.empty() || row[0] == '#') continue;
        const std::vector<std::string> parts = fields(row);
        double tries = -1;
        // The range is tested before the conversion to long, which keeps that conversion and the
        // later one to int in bounds. The last test refuses fractions: 2.5 becomes 2 and differs,
        // 3 stays 3.
        if (parts.size() != 4 || parts[0].empty() || parts[1].empty() ||
            (parts[2] != "done" && parts[2] != "open") || !parseDecimal(parts[3], tries) ||
            tries < 0 || tries > 1e9 || tries != double(long(tries))) {
            why = "line " + std::to_string(line) + ": not \"set, exercise, done or open, tries\"";
            return false;
        }
        read.records.push_back({parts[0], parts[1], parts[2] == "done", int(tries)});
    }
    result = read;
    return true;
}

void loadProgress(Progress& result, std::string& message) {
    result = Progress{};
    message.clear();
    std::string text, why;
    bool found = false;
    if (!readStateText(progressName, maxProgressBytes, text, found, why)) {
        // What cannot be read is never written over: it stays as it is.
        result.keepable = false;
        result.problem = why + (found ? "; it stays as it is, and progress is not kept this time"
                                      : "; progress is not kept this time");
        message = result.problem;
        return;
    }
    if (!found) return;
    if (parseProgress(text, result, why)) return;
    result.records.clear();
    std::string aside, moveWhy;
    if (setStateTextAside(progressName, "damaged", aside, moveWhy)) {
        message = statePlace(progressName) + ": " + why + "; kept as " + aside +
                  ", progress begins anew";
    } else {
        // keepable stays true here, but the damaged file is still protected: addUnkept parses it
        // again and refuses to replace it.
        message = statePlace(progressName) + ": " + why + "; " + moveWhy;
    }
}

bool resetProgress(std::string& message) {
    std::string text, why, aside;
    bool found = false;
    // Only a failure with nothing found ends here. A file that is there but cannot be read goes on
    // to be set aside, as its contents are not needed for that.
    if (!readStateText(progressName, maxProgressBytes, text, found, why) && !found) {
        message = why;
        return false;
    }
    if (!found) {
        message = "no progress kept yet at " + statePlace(progressName);
        return true;
    }
    if (!setStateTextAside(progressName, "reset", aside, why)) {
        message = why;
        return false;
    }
    message = "progress begins anew; what was kept is now " + aside;
    return true;
}

namespace {

// Passed through changeStateText as an untyped pointer: progress goes in, and kept brings the
// merged records back to saveProgress.
struct Keeping {
    const Progress* progress;
    std::vector<ExerciseRecord> kept;  // what the file holds, this lab's tries added
};

// The file as read now, with the tries not yet kept added: the text to keep.
bool addUnkept(const std::string& text, bool found, void* data, std::string& result,
               std::string& why) {
    Keeping& keeping = *static_cast<Keeping*>(data);
    // Where no file was found this stays empty, and the unkept tries become the whole of it.
    Progress read;
    if (found && !parseProgress(text, read, why)) {
        why = statePlace(progressName) + ": " + why + ", written since it was read: left as it is";
        return false;
    }
    for (const ExerciseRecord& added : keeping.progress->unkept) {
        bool known = false;
        for (ExerciseRecord& record : read.records) {
            if (record.set != added.set || record.id != added.id) continue;
            // Tries add up and done is never taken back: 4 tries, done, in the file and 2 tries,
            // open, here give 6 tries, done.
            record.tries += added.tries;
            record.done = record.done || added.done;
            known = true;
        }
        if (!known) read.records.push_back(added);
    }
    keeping.kept = read.records;
    result = progressText(read);
    return true;
}

}  // namespace

bool saveProgress(Progress& progress, std::string& why) {
    if (!progress.keepable) {
        why = progress.problem;
        return false;
    }
    Keeping keeping = {&progress, {}};
    if (!changeStateText(progressName, maxProgressBytes, addUnkept, &keeping, why)) return false;
    // Done only after the file was changed. Clearing unkept keeps the same tries from being added
    // again at the next keeping; after a failure they stay there to be kept later.
    progress.records = keeping.kept;
    progress.unkept.clear();
    return true;
}

void noteTries(Progress& progress, const ExerciseSet& set, const Exercise& exercise, int tries,
               bool done) {
    // The reference into records stays valid below, since only unkept grows after this. It also
    // carries the title already without tabs.
    ExerciseRecord& record = recordOf(progress, set, exercise);
    record.tries += tries;
    record.done = record.done || done;
    for (ExerciseRecord& added : progress.unkept)
        if (added.set == record.set && added.id == record.id) {
            added.tries += tries;
            added.done = added.done || done;
            return;
        }
    // Holds just this call's tries, not the record's total, which may include tries the file
    // already has.
    progress.unkept.push_back({record.set, record.id, done, tries});
}

const ExerciseRecord* findRecord(const Progress& progress, const ExerciseSet& set,
                                 const Exercise& exercise) {
    // The title is cleaned as it is for the file, else a title with a tab would never match its
    // own record.
    const std::string title = withoutTabs(set.title[0]);
    for (const ExerciseRecord& record : progress.records)
        if (record.set == title && record.id == exercise.id) return &record;
    return nullptr;
}

// The reference is good until another record is added to the vector.
ExerciseRecord& recordOf(Progress& progress, const ExerciseSet& set, const Exercise& exercise) {
    for (ExerciseRecord& record : progress.records)
        if (record.set == withoutTabs(set.title[0]) && record.id == exercise.id) return record;
    progress.records.push_back({withoutTabs(set.title[0]), exercise.id, false, 0});
    return progress.records.back();
}

std::string progressSummary(const ExerciseSet& set, const Progress& progress, Script script) {
    const LabText& text = labText(script);
    const bool english = script == Script::english;
    const std::string& title = english && !set.title[1].empty() ? set.title[1] : set.title[0];
    std::string summary = std::string(text.exerciseSet) + " " + title + "\n";
    int done = 0;
    // Goes by the set and not by the records: exercises never tried appear as open with 0 tries,
    // and records of other sets are left out.
    for (size_t k = 0; k < set.exercises.size(); ++k) {
        const ExerciseRecord* record = findRecord(progress, set, set.exercises[k]);
        const bool isDone = record != nullptr && record->done;
        done += isDone ? 1 : 0;
        char line[300];
        std::snprintf(line, sizeof line, text.summaryLine, int(k + 1), set.exercises[k].id.c_str(),
                      isDone ? text.exerciseDone : text.exerciseOpen, record != nullptr ? record->tries : 0);
        summary += std::string("  ") + line + "\n";
    }
    char total[200];
    std::snprintf(total, sizeof total, text.summaryTotal, done, int(set.exercises.size()));
    return summary + "  " + total + "\n";
}
