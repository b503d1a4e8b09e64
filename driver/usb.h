// USB descriptor files (".usb"): a keyword language describing devices,
// their configurations, interfaces, endpoints and DFU functional
// descriptors, turned into a C source that holds each device's descriptors
// as one byte array with the access tables of USB_descriptor_table.
//
// Problems are counted errors with the file and line (1235 unknown
// keyword, 1236 bad value, 1237 endpoint 0); reading goes on.  Texts are
// UTF-8 and become UTF-16 string descriptors.  A default serial text set
// at the top level stays for the rest of the run.
#pragma once

// 1 when written, 0 when a file cannot be opened (error 140).
int usb_generate(const char *usbFile, const char *cFile);
