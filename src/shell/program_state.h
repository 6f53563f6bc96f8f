#pragma once
// The records shared by every room of the program for the whole run. One
// ProgramState is made per run and passed by reference; nothing of it lives in
// globals, so a test can run the whole program many times in one process.
#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "schedule/schedule_table.h"
#include "shell/colour_scheme.h"
#include "store/event_record.h"
#include "store/events_file_view.h"
#include "text/fixed_text.h"

namespace se {

// Flags hold "y" or "n" (some start blank).
constexpr char Yes = 'y';
constexpr char No = 'n';

struct ShellInfo {
    char displayKind = DisplayMono;
    char participantType = ' ';
    FixedText<9> dialogResult;  // "esc      ", "enter    " or blanks
    FixedText<6> printStatus;
};

struct FormState {
    std::int16_t currentRow = 1;
    std::int16_t freeRow = 1;
    std::int16_t formMode = ModeNew;
    std::int16_t scheduleTop = 0;
    std::int16_t scheduleBottom = 0;
    FixedText<10> typeLabel;
    FixedText<50> participantName;
    FixedText<2> savedMarginText;
    FixedText<3> savedLengthText;
    FixedText<4> keyWord;
    char validationFailed = No;
    char unsavedChanges = No;
    char goalEdited = No;
    char deleteConfirmed = No;
    char proceedFlag = No;
    char keepBuffer = No;
    char printAbortFlag = No;
    char scheduleHasRows = No;
    char pageBrokenFlag = No;
    char scheduleAllEvents = ' ';
    std::int16_t errorField = 0;
    std::int16_t currentField = 0;
    std::int16_t scheduleRowCount = 0;
    std::int16_t scheduleVisibleRows = 0;
};

// The first 37 bytes of the participant's 774-byte record.
constexpr std::size_t ParticipantRecordSize = 774;
struct ParticipantRecord {
    char participantType = ' ';  // "r" runner, "w" walker, "c" cycler
    char preferredUnit = ' ';    // "m" miles, anything else kilometres
    FixedText<20> lastName;
    FixedText<15> firstName;
};

// What the start-up keeps for the whole run besides the records above.
struct StartupInfo {
    char driveLetter = ' ';
    // The six items of the hand-off file as read (quotes dropped); items 4
    // and 6 are numbers, kept as their text so they go back unchanged.
    std::array<std::string, 6> handOffItems;
    std::int16_t participantNo = 0;
    char eventsChanged = ' ';
    char configMissing = No;
};

// The two print options, set by the print options dialog for the report
// that follows it.
struct PrintOptions {
    std::int16_t topMargin = 6;    // blank lines at the top of every page, 0 to 18
    std::int16_t pageLength = 66;  // lines of one page, 66 to 112
};

// File names of the product, after the drive rule.
struct ProductFiles {
    std::string handOff = "tlx.ovl";
    std::string participants = "tlx.db2";
    std::string config = "tlx.cnf";
    std::string events = "tlxse.db2";
};

struct ProgramState {
    explicit ProgramState(Platform& p) : platform(p) {}

    Platform& platform;
    StartupInfo startup;
    ProductFiles files;
    ShellInfo shell;
    FormState form;
    ParticipantRecord participant;
    ColourScheme colours;

    // The event shown and edited on the form.
    EventRecord currentEvent;
    // Counts the reads of currentEvent from the file. An edit that goes on
    // after a command tells by it whether the event it was editing is still
    // the one in memory, or was read again (and its typing dropped).
    std::uint32_t eventReads = 0;
    EventIndex index;
    // The rows of the schedule list, kept for the schedule report.
    ScheduleTable schedule;
    PrintOptions printOptions;
    // The text of the field being edited, handed from the editor to the
    // commands that store it.
    std::string fieldText;
    // Whether a key changed that text during the edit. A text no key changed
    // is the member as the field shows it, and it is not stored back: a value
    // wider than its field (a goal pace of 1000 or more shows as "%1000.0",
    // goal hours of 1000 or more as four digits) would come back cut.
    bool fieldTextKeyed = true;

    FileHandle participantFile = NoFile;
    FileHandle eventsFile = NoFile;
    std::int32_t lastRecordNo = 0;  // the record last read or written
    EventsFileView eventsSeen;      // what every write of the events file is checked against
};

}  // namespace se
