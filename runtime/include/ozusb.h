/*
 * ozusb.h: the access table of the USB descriptors that the driver writes
 * as C from a .usb file. The generated file includes this header and
 * defines, for every device, the descriptor bytes and one table of this
 * type; a USB stack reads the descriptors through it.
 */
#ifndef _OZUSB_H_
#define _OZUSB_H_

/* The generated file may define USB_CONST first (to nothing, for
 * descriptors in RAM); by default the descriptors are constant. */
#ifndef USB_CONST
#define USB_CONST const
#endif

typedef struct {
  USB_CONST unsigned char *device;                    /* the device descriptor */
  USB_CONST unsigned char *USB_CONST *configurations; /* one per configuration */
  USB_CONST unsigned char *USB_CONST *strings;        /* string descriptors, from index 0 */
  USB_CONST unsigned short *conf_sizes;               /* total size of each configuration */
  unsigned char conf_cnt, string_cnt;
} USB_descriptor_table;

#endif /* _OZUSB_H_ */
