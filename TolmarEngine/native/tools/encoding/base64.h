// Base64 (standard alphabet, "=" padding, one line, no terminator) for the data
// elements of text property lists and anything else that carries bytes as text.
// Any thread may call these; results go into buffers the caller owns.
#pragma once

unsigned base64_encoded_len(unsigned dataSize);
// Reports and gives 0 when the text length is not a multiple of 4.
unsigned base64_decoded_len(unsigned base64len);

// Writes base64_encoded_len(dataSize) characters; returns that count, or 0 when
// the input is empty or the result buffer too small (reported).
unsigned base64_encode(const void* data, unsigned dataSize, char* resBuffer, unsigned resBufferSize);

// Decodes until the first "=", the first character outside the alphabet or the
// end of the text; returns the bytes written. Never writes past resBufferSize:
// output that would not fit is reported and cut.
unsigned base64_decode(const char* data, unsigned dataSize, void* resBuffer, unsigned resBufferSize);
