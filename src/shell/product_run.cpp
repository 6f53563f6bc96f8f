/*
 * Gathers what a run without the form needs, in a fixed order: the hand-off file gives the
 * participant number that the participant record is then read by. Afterwards the same hand-off
 * items go back with the change mark.
 */
#include "shell/product_run.h"

#include "outcome/program_end.h"
#include "platform/files/open_file.h"

namespace se {

ProductRun findProduct(Files& disk) {
    ProductRun run;
    run.files = productFilesFor(driveLetterOf(disk.currentDirectory()));
    run.handOff = readHandOffFile(disk, run.files.handOff);
    OpenFile participantFile;
    run.participant = readParticipantRecord(disk, run.files.participants, run.handOff.participantNo, participantFile);
    return run;
}

std::optional<std::string> markChange(Files& disk, const ProductRun& run) {
    try {
        // Only a FatalFailure becomes a returned report; other exceptions pass on to the caller.
        writeHandOffChangeMark(disk, run.files.handOff, run.handOff.items);
    } catch (const FatalFailure& failure) {
        return failure.report;
    }
    return std::nullopt;
}

}  // namespace se
