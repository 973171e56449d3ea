#pragma once
// The program's copy of the recorder's settings memory and the accessors
// through which every dialog and the live computation read and change it.
// Index k of the image is byte address k of the settings memory. Every
// access is range-checked: an address outside 0..SettingsImageSize-1 throws
// RangeError before any byte or flag changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Extended.h"

constexpr int32_t SettingsImageSize = 4946;                   // image bytes 0..4945
constexpr int32_t SettingsSpan = 4937;                        // settings proper occupy 0..4936
constexpr int32_t SettingsFileSize = 4938;                    // a saved .krn holds bytes 0..4937
constexpr int32_t MaxFloat24Address = SettingsImageSize - 3;  // 4943

extern std::array<uint8_t, SettingsImageSize> SettingsImage;  // zero at start
extern bool SettingsDirty;                                    // changes the recorder does not have yet
extern bool SettingsChanged;                                  // changes no settings file has yet

// Base + Offset: the field at Offset of the first record of the table at
// Base. Stride (the record size) documents the layout only. RangeError if the
// sum leaves the 32-bit range.
int32_t SettingsAddr(int32_t base, int32_t stride, int32_t offset);

// Float24 at addr..addr+2.
Extended GetValue(int32_t addr);
// Encodes first (FloatError on overflow leaves image and flags unchanged),
// then stores the three bytes and marks the change.
void SetValue(int32_t addr, Extended value);
// Stores b at addr and marks the change.
void SetFlag(int32_t addr, uint8_t b);
// The counted string at addr (raw Windows-1251 bytes): empty when its length
// byte is 0 or greater than maxLen. RangeError when addr, or a character it
// counts, lies outside the image.
std::string GetText(int32_t addr, int32_t maxLen);
// Stores at most maxLen characters of text (raw Windows-1251 bytes) as a
// counted string and marks the change; bytes after them are left alone.
// RangeError when the stored length would be negative or above 255.
void SetText(int32_t addr, const std::string& text, int32_t maxLen);

// Marks a change of the image: SettingsChanged and SettingsDirty := true.
void MarkSettingsChanged();

// Typed helpers without flag handling, for the few places that store bytes
// directly (capacity-table row count and mode numbers, the averaging byte)
// and for the transfers. Multi-byte values are little-endian.
bool IsImageRange(int32_t addr, int32_t count);     // addr..addr+count-1 inside
void CheckImageRange(int32_t addr, int32_t count);  // RangeError otherwise
uint8_t ImageByte(int32_t addr);
void SetImageByte(int32_t addr, uint8_t value);
uint16_t ImageWord(int32_t addr);
void SetImageWord(int32_t addr, uint16_t value);
uint32_t ImageLong(int32_t addr);
void SetImageLong(int32_t addr, uint32_t value);
// The three raw bytes of the Float24 at addr, and storing three raw bytes.
void ImageFloat24(int32_t addr, uint8_t (&bytes)[3]);
void SetImageFloat24(int32_t addr, const uint8_t (&bytes)[3]);
// Copies count bytes out of / into the image at addr (whole range checked
// first).
void CopyFromImage(int32_t addr, uint8_t* data, int32_t count);
void CopyToImage(int32_t addr, const uint8_t* data, int32_t count);
