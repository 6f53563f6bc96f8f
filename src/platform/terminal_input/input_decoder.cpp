/*
 * Feeds bytes and table keys to one KeyDecoder, so a sequence one call begins another can end.
 */
#include "platform/terminal_input/input_decoder.h"

namespace se {

void InputDecoder::giveUpCharacter(DecodedInputs& inputs) {
    if (const std::optional<char32_t> unfinished = characters_.finish()) inputs.add(keys_.character(*unfinished));
}

DecodedInputs InputDecoder::byte(std::uint8_t b) {
    DecodedInputs inputs;
    for (char32_t c : characters_.byte(b)) inputs.add(keys_.character(c));
    return inputs;
}

DecodedInputs InputDecoder::key(TerminalKey k) {
    DecodedInputs inputs;
    giveUpCharacter(inputs);
    inputs.add(keys_.key(k));
    return inputs;
}

DecodedInputs InputDecoder::timeout() {
    DecodedInputs inputs;
    // After Esc and a begun character, U+FFFD must first complete Alt+character; keys_.timeout()
    // called before it would report a lone Esc.
    giveUpCharacter(inputs);
    inputs.add(keys_.timeout());
    return inputs;
}

}  // namespace se
