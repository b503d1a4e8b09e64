#ifndef USB_CONST
#define	USB_CONST	const
#endif


#include	<ozusb.h>

/* This structure is defined in ozusb.h, here for reference only

typedef struct
{
	USB_CONST unsigned char *				device,
							* USB_CONST *	configurations,
							* USB_CONST *	strings;
	USB_CONST unsigned short*				conf_sizes;
	unsigned char							conf_cnt, string_cnt;
}	USB_descriptor_table;
*/

// USB Device "demo"

static USB_CONST unsigned char demo_data[] = {
	18, 1,			// 18 byte device descriptor 
	0x00, 0x02,		// USB version
	0xFF,0x00,0x00,		// class,subclass,protocol
	64,			// max packet size
	0x34, 0x12,		// Vendor ID: 0x1234/4660
	0x78, 0x56,		// Product ID: 0x5678/22136
	0x00, 0x01,		// Product release: 0x100/256
	1,			// manufacturer: "Acme"
	1,			// product: "Acme"
	4,			// Custom serial
	1,			// number of configurations

	// Configuration 1

		9, 2,		// 9 byte configuration descriptor 
		0x19, 0x00,	// total size of conf/interface/endpoint descriptors = 25
		1,		// number of interfaces in this configuration
		1,		// configuration identifier
		2,		// configuration name: "Main"
		0xE0,		// attributes: Wakeup=yes; self powered
		0x32,		// power=100mA

		// Interface 0
			9, 4,		// 9 byte interface descriptor 
			0,		// interface identifier
			0,		// alternate identifier
			1,		// number of endpoints
			0xFF,0x01,0x02,	// class,subclass,protocol
			3,		// interface name: "Data"
			// Endpoint 1
				7, 5,		// 7 byte endpoint descriptor 
				0x81,		// Endpoint number (in)
				0x02,		// bulk
				0x40, 0x00,	// Max packet size 64
				0,		// Latency/polling interval
	// string descriptor 0: language ids
	4, 3, 9, 4,
	// string descriptor 1: "Acme"
	10, 3, 65, 0, 99, 0, 109, 0, 101, 0, 
	// string descriptor 2: "Main"
	10, 3, 77, 0, 97, 0, 105, 0, 110, 0, 
	// string descriptor 3: "Data"
	10, 3, 68, 0, 97, 0, 116, 0, 97, 0, 

};
// sizeof table above should be 77

// Access tables for this device

static USB_CONST unsigned char * USB_CONST	demo_configurations[] =
{
	demo_data+18,
};

static USB_CONST unsigned short demo_conf_sizes[] =
{
	25,
};

static USB_CONST unsigned char * USB_CONST	demo_strings[] =
{
	demo_data+43,
	demo_data+47,
	demo_data+57,
	demo_data+67,
	0,
};
USB_CONST USB_descriptor_table	demo_table =
{
	demo_data,
	demo_configurations,
	demo_strings,
	demo_conf_sizes,	1, 5,
};
