#include "form/event_form.h"

#include "screen/main_screen.h"

namespace se {

EventForm::EventForm(Platform& platform, const ColourScheme& colours, const ParticipantLine& participant,
                     EventStore& store)
    : platform_(platform), colours_(colours), participant_(participant),
      paceBasis_(paceBasisOf(participant.participantType, participant.preferredUnit)), store_(store) {}

void EventForm::setFieldTexts(const EventRecord* values) {
    form_.fields = values != nullptr ? shownFieldTexts(*values) : frameFieldTexts();
}

void EventForm::paintForm() {
    const bool stored = store_.formMode() == FormMode::Stored;
    if (stored) store_.readCurrentEvent();
    const EventRecord* values = stored ? &store_.currentEvent() : nullptr;
    paintMainScreen(platform_, colours_, participant_, values);
    setFieldTexts(values);
    form_.unsavedChanges = false;
    form_.goalEdited = false;
}

void EventForm::repaintFormFromMemory() {
    paintMainScreen(platform_, colours_, participant_, &store_.currentEvent());
    setFieldTexts(&store_.currentEvent());
}

}  // namespace se
