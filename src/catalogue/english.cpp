// English message catalogue.
// charset: ASCII
#include "catalogue/catalogue.h"

const message_catalogue catalogue = {
    "English",
    {
        "records",  // msg_records
        "addresses",  // msg_addresses
        "ignored",  // msg_ignored
        "bad",  // msg_bad
        "in",  // msg_in
        "seconds",  // msg_seconds
        "Error: Can't open log file",  // msg_error_cant_open_log_file
        "Using logfile",  // msg_using_logfile
        "Error: Can't change directory to",  // msg_error_cant_change_directory_to
        "Creating output in",  // msg_creating_output_in
        "current directory",  // msg_current_directory
        "Hostname for reports is",  // msg_hostname_for_reports_is
        "Ignoring previous history...",  // msg_ignoring_previous_history
        "History file not found...",  // msg_history_file_not_found
        "Reading history file...",  // msg_reading_history_file
        "Saving history information...",  // msg_saving_history_information
        "Error: Unable to write history file",  // msg_error_unable_to_write_history_file
        "Error: Ignoring invalid history record",  // msg_error_ignoring_invalid_history_record
        "Error: Unable to open configuration file",  // msg_error_unable_to_open_configuration_file
        "Warning: Invalid keyword",  // msg_warning_invalid_keyword
        "Error: Skipping record (bad date)",  // msg_error_skipping_record_bad_date
        "Skipping Netscape header record",  // msg_skipping_netscape_header_record
        "Skipping bad record",  // msg_skipping_bad_record
        "No valid records found!",  // msg_no_valid_records_found
        "Generating report for",  // msg_generating_report_for
        "Generating summary report",  // msg_generating_summary_report
        "Reading previous run data..",  // msg_reading_previous_run_data
        "Saving current run data...",  // msg_saving_current_run_data
        "Previous run data not found...",  // msg_previous_run_data_not_found
        "Error: Unable to restore run data",  // msg_error_unable_to_restore_run_data
        "Error: Unable to save current run data",  // msg_error_unable_to_save_current_run_data
        "Error: Unable to open DNS cache file",  // msg_error_unable_to_open_dns_cache_file
        "Using DNS cache file",  // msg_using_dns_cache_file
        "DNS Lookup",  // msg_dns_lookup
        "None to process",  // msg_none_to_process
        "Can't allocate enough memory, Top Sites disabled!",  // msg_no_memory_top_sites
        "Can't allocate enough memory, Top Referrers disabled!",  // msg_no_memory_top_referrers
        "Can't allocate enough memory, Top URLs disabled!",  // msg_no_memory_top_urls
        "Can't allocate enough memory, Top Countries disabled!",  // msg_no_memory_top_countries
        "Can't allocate enough memory, Top User Agents disabled!",  // msg_no_memory_top_agents
        "Can't allocate enough memory, Top Search Strings disabled!",  // msg_no_memory_top_search
        "Can't allocate enough memory, Top Usernames disabled!",  // msg_no_memory_top_users
        "Error adding host node (daily), skipping",  // msg_error_adding_host_node_daily_skipping
        "Error adding host node (monthly), skipping",  // msg_error_adding_host_node_monthly_skipping
        "Error adding URL node, skipping",  // msg_error_adding_url_node_skipping
        "Error adding User Agent node, skipping",  // msg_error_adding_user_agent_node_skipping
        "Error adding Referrer node, skipping",  // msg_error_adding_referrer_node_skipping
        "Error adding Search String Node, skipping",  // msg_error_adding_search_string_node
        "Error adding Username node, skipping",  // msg_error_adding_username_node_skipping
        "Error: Skipping oversized log record",  // msg_error_skipping_oversized_log_record
        "Warning: Truncating oversized hostname",  // msg_warning_truncating_oversized_hostname
        "Warning: Truncating oversized date field",  // msg_warning_truncating_oversized_date_field
        "Warning: Truncating oversized request field",  // msg_warning_truncating_oversized_request_field
        "Warning: Truncating oversized referrer field",  // msg_warning_truncating_oversized_referrer_field
        "Warning: Truncating oversized username",  // msg_warning_truncating_oversized_username
        "Warning: String exceeds storage size",  // msg_warning_string_exceeds_storage_size
        "Error: Unable to open file",  // msg_error_unable_to_open_file
        "Usage",  // msg_usage
        "[options] [log file]",  // msg_options_log_file
        "Error: Not a regular file:",  // msg_error_not_a_regular_file
        "Error: Unable to write file",  // msg_error_unable_to_write_file
        "Error: Previous run data kept, as not every output was written",  // msg_error_previous_run_data_kept
        "Error: Unable to read log file",  // msg_error_unable_to_read_log_file
    },
    {
        "-h        = print this help message",
        "-v -V     = print version information",
        "-d        = print additional debug info",
        "-F type   = Log type.  type= (clf | ftp | squid)",
        "-f        = Fold sequence errors",
        "-i        = ignore history file",
        "-p        = preserve state (incremental)",
        "-q        = supress informational messages",
        "-Q        = supress _ALL_ messages",
        "-Y        = supress country graph",
        "-G        = supress hourly graph",
        "-H        = supress hourly stats",
        "-L        = supress color coded graph legends",
        "-l num    = use num background lines on graph",
        "-m num    = Visit timout value (seconds)",
        "-T        = print timing information",
        "-c file   = use configuration file 'file'",
        "-n name   = hostname to use",
        "-o dir    = output directory to use",
        "-t name   = report title 'name'",
        "-a name   = hide user agent 'name'",
        "-r name   = hide referrer 'name'",
        "-s name   = hide site 'name'",
        "-u name   = hide URL 'name'",
        "-x name   = Use filename extension 'name'",
        "-P name   = Page type extension 'name'",
        "-I name   = Index alias 'name'",
        "-A num    = Display num top agents",
        "-C num    = Display num top countries",
        "-R num    = Display num top referrers",
        "-S num    = Display num top sites",
        "-U num    = Display num top URLs",
        "-e num    = Display num top Entry Pages",
        "-E num    = Display num top Exit Pages",
        "-g num    = Group Domains to 'num' levels",
        "-X        = Hide individual sites",
        "-D name   = Use DNS Cache file 'name'",
        "-N num    = Number of DNS processes (0=disable)",
        nullptr,
    },
    nullptr,
    {
        "Summary Period",  // lbl_summary_period
        "Generated",  // lbl_generated
        "Usage summary for",  // lbl_usage_summary_for
        "Last 12 Months",  // lbl_last_12_months
        "Summary by Month",  // lbl_summary_by_month
        "Daily Avg",  // lbl_daily_avg
        "Monthly Totals",  // lbl_monthly_totals
        "Daily usage for",  // lbl_daily_usage_for
        "Hourly usage for",  // lbl_hourly_usage_for
        "By",  // lbl_by
        "Avg",  // lbl_avg
        "Max",  // lbl_max
        "Total",  // lbl_total
        "Totals",  // lbl_totals
        "Day",  // lbl_day
        "Month",  // lbl_month
        "Hour",  // lbl_hour
        "Hits",  // lbl_hits
        "Pages",  // lbl_pages
        "Visits",  // lbl_visits
        "Files",  // lbl_files
        "Sites",  // lbl_sites
        "KBytes",  // lbl_kbytes
        "Hostname",  // lbl_hostname
        "URL",  // lbl_url
        "User Agent",  // lbl_user_agent
        "Referrer",  // lbl_referrer
        "Country",  // lbl_country
        "Search String",  // lbl_search_string
        "Username",  // lbl_username
        "Daily Statistics",  // lbl_daily_statistics
        "Hourly Statistics",  // lbl_hourly_statistics
        "URLs",  // lbl_urls
        "Sites",  // lbl_sites_2
        "Agents",  // lbl_agents
        "Countries",  // lbl_countries
        "Referrers",  // lbl_referrers
        "Entry",  // lbl_entry
        "Exit",  // lbl_exit
        "Search",  // lbl_search
        "Users",  // lbl_users
        "Monthly Statistics for",  // lbl_monthly_statistics_for
        "Total Hits",  // lbl_total_hits
        "Total Files",  // lbl_total_files
        "Total KBytes",  // lbl_total_kbytes
        "Total Unique Sites",  // lbl_total_unique_sites
        "Total Unique Referrers",  // lbl_total_unique_referrers
        "Total Unique User Agents",  // lbl_total_unique_user_agents
        "Total Unique URLs",  // lbl_total_unique_urls
        "Total Unique Usernames",  // lbl_total_unique_usernames
        "Hits per Day",  // lbl_hits_per_day
        "Hits per Hour",  // lbl_hits_per_hour
        "Files per Day",  // lbl_files_per_day
        "Pages per Day",  // lbl_pages_per_day
        "Visits per Day",  // lbl_visits_per_day
        "KBytes per Day",  // lbl_kbytes_per_day
        "Hits by Response Code",  // lbl_hits_by_response_code
        "Daily Statistics for",  // lbl_daily_statistics_for
        "Hourly Statistics for",  // lbl_hourly_statistics_for
        "Usage by Country for",  // lbl_usage_by_country_for
        "Top",  // lbl_top
        "of",  // lbl_of
        "Total Sites",  // lbl_total_sites
        "Total URLs",  // lbl_total_urls
        "Total Referrers",  // lbl_total_referrers
        "Total User Agents",  // lbl_total_user_agents
        "Total Countries",  // lbl_total_countries
        "Total Entry Pages",  // lbl_total_entry_pages
        "Total Exit Pages",  // lbl_total_exit_pages
        "Total Search Strings",  // lbl_total_search_strings
        "Total Usernames",  // lbl_total_usernames
        "View All Sites",  // lbl_view_all_sites
        "View All URLs",  // lbl_view_all_urls
        "View All Referrers",  // lbl_view_all_referrers
        "View All User Agents",  // lbl_view_all_user_agents
        "View All Search Strings",  // lbl_view_all_search_strings
        "View All Usernames",  // lbl_view_all_usernames
    },
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August",
     "September", "October", "November", "December"},
    {
        "Undefined response code",  // other codes
        "Code 100 - Continue",  // 100
        "Code 101 - Switching Protocols",  // 101
        "Code 200 - OK",  // 200
        "Code 201 - Created",  // 201
        "Code 202 - Accepted",  // 202
        "Code 203 - Non-Authoritative Information",  // 203
        "Code 204 - No Content",  // 204
        "Code 205 - Reset Content",  // 205
        "Code 206 - Partial Content",  // 206
        "Code 300 - Multiple Choices",  // 300
        "Code 301 - Moved Permanently",  // 301
        "Code 302 - Found",  // 302
        "Code 303 - See Other",  // 303
        "Code 304 - Not Modified",  // 304
        "Code 305 - Use Proxy",  // 305
        "Code 307 - Moved Temporarily",  // 307
        "Code 400 - Bad Request",  // 400
        "Code 401 - Unauthorized",  // 401
        "Code 402 - Payment Required",  // 402
        "Code 403 - Forbidden",  // 403
        "Code 404 - Not Found",  // 404
        "Code 405 - Method Not Allowed",  // 405
        "Code 406 - Not Acceptable",  // 406
        "Code 407 - Proxy Authentication Required",  // 407
        "Code 408 - Request Timeout",  // 408
        "Code 409 - Conflict",  // 409
        "Code 410 - Gone",  // 410
        "Code 411 - Length Required",  // 411
        "Code 412 - Precondition Failed",  // 412
        "Code 413 - Request Entity Too Large",  // 413
        "Code 414 - Request-URI Too Long",  // 414
        "Code 415 - Unsupported Media Type",  // 415
        "Code 416 - Requested Range Not Satisfiable",  // 416
        "Code 417 - Expectation Failed",  // 417
        "Code 500 - Internal Server Error",  // 500
        "Code 501 - Not Implemented",  // 501
        "Code 502 - Bad Gateway",  // 502
        "Code 503 - Service Unavailable",  // 503
        "Code 504 - Gateway Timeout",  // 504
        "Code 505 - HTTP Version Not Supported",  // 505
    },
    "Usage Statistics for",  // report_title
    "Other",  // other_label
    {
        "Unresolved/Unknown",  // unresolved
        "US Commercial",  // com
        "US Educational",  // edu
        "US Government",  // gov
        "International (int)",  // int
        "US Military",  // mil
        "Network",  // net
        "Non-Profit Organization",  // org
        "Old style Arpanet (arpa)",  // arpa
        "Nato field (nato)",  // nato
        "Andorra",  // ad
        "United Arab Emirates",  // ae
        "Afghanistan",  // af
        "Antigua and Barbuda",  // ag
        "Anguilla",  // ai
        "Albania",  // al
        "Armenia",  // am
        "Netherlands Antilles",  // an
        "Angola",  // ao
        "Antarctica",  // aq
        "Argentina",  // ar
        "American Samoa",  // as
        "Austria",  // at
        "Australia",  // au
        "Aruba",  // aw
        "Azerbaijan",  // az
        "Bosnia and Herzegovina",  // ba
        "Barbados",  // bb
        "Bangladesh",  // bd
        "Belgium",  // be
        "Burkina Faso",  // bf
        "Bulgaria",  // bg
        "Bahrain",  // bh
        "Burundi",  // bi
        "Benin",  // bj
        "Bermuda",  // bm
        "Brunei Darussalam",  // bn
        "Bolivia",  // bo
        "Brazil",  // br
        "Bahamas",  // bs
        "Bhutan",  // bt
        "Bouvet Island",  // bv
        "Botswana",  // bw
        "Belarus",  // by
        "Belize",  // bz
        "Canada",  // ca
        "Cocos (Keeling) Islands",  // cc
        "Central African Republic",  // cf
        "Congo",  // cg
        "Switzerland",  // ch
        "Cote D'Ivoire (Ivory Coast)",  // ci
        "Cook Islands",  // ck
        "Chile",  // cl
        "Cameroon",  // cm
        "China",  // cn
        "Colombia",  // co
        "Costa Rica",  // cr
        "Czechoslovakia (former)",  // cs
        "Cuba",  // cu
        "Cape Verde",  // cv
        "Christmas Island",  // cx
        "Cyprus",  // cy
        "Czech Republic",  // cz
        "Germany",  // de
        "Djibouti",  // dj
        "Denmark",  // dk
        "Dominica",  // dm
        "Dominican Republic",  // do
        "Algeria",  // dz
        "Ecuador",  // ec
        "Estonia",  // ee
        "Egypt",  // eg
        "Western Sahara",  // eh
        "Eritrea",  // er
        "Spain",  // es
        "Ethiopia",  // et
        "Finland",  // fi
        "Fiji",  // fj
        "Falkland Islands (Malvinas)",  // fk
        "Micronesia",  // fm
        "Faroe Islands",  // fo
        "France",  // fr
        "France, Metropolitan",  // fx
        "Gabon",  // ga
        "Great Britain (UK)",  // gb
        "Grenada",  // gd
        "Georgia",  // ge
        "French Guiana",  // gf
        "Ghana",  // gh
        "Gibraltar",  // gi
        "Greenland",  // gl
        "Gambia",  // gm
        "Guinea",  // gn
        "Guadeloupe",  // gp
        "Equatorial Guinea",  // gq
        "Greece",  // gr
        "S. Georgia and S. Sandwich Isls.",  // gs
        "Guatemala",  // gt
        "Guam",  // gu
        "Guinea-Bissau",  // gw
        "Guyana",  // gy
        "Hong Kong",  // hk
        "Heard and McDonald Islands",  // hm
        "Honduras",  // hn
        "Croatia (Hrvatska)",  // hr
        "Haiti",  // ht
        "Hungary",  // hu
        "Indonesia",  // id
        "Ireland",  // ie
        "Israel",  // il
        "India",  // in
        "British Indian Ocean Territory",  // io
        "Iraq",  // iq
        "Iran",  // ir
        "Iceland",  // is
        "Italy",  // it
        "Jamaica",  // jm
        "Jordan",  // jo
        "Japan",  // jp
        "Kenya",  // ke
        "Kyrgyzstan",  // kg
        "Cambodia",  // kh
        "Kiribati",  // ki
        "Comoros",  // km
        "Saint Kitts and Nevis",  // kn
        "Korea (North)",  // kp
        "Korea (South)",  // kr
        "Kuwait",  // kw
        "Cayman Islands",  // ky
        "Kazakhstan",  // kz
        "Laos",  // la
        "Lebanon",  // lb
        "Saint Lucia",  // lc
        "Liechtenstein",  // li
        "Sri Lanka",  // lk
        "Liberia",  // lr
        "Lesotho",  // ls
        "Lithuania",  // lt
        "Luxembourg",  // lu
        "Latvia",  // lv
        "Libya",  // ly
        "Morocco",  // ma
        "Monaco",  // mc
        "Moldova",  // md
        "Madagascar",  // mg
        "Marshall Islands",  // mh
        "Macedonia",  // mk
        "Mali",  // ml
        "Myanmar",  // mm
        "Mongolia",  // mn
        "Macau",  // mo
        "Northern Mariana Islands",  // mp
        "Martinique",  // mq
        "Mauritania",  // mr
        "Montserrat",  // ms
        "Malta",  // mt
        "Mauritius",  // mu
        "Maldives",  // mv
        "Malawi",  // mw
        "Mexico",  // mx
        "Malaysia",  // my
        "Mozambique",  // mz
        "Namibia",  // na
        "New Caledonia",  // nc
        "Niger",  // ne
        "Norfolk Island",  // nf
        "Nigeria",  // ng
        "Nicaragua",  // ni
        "Netherlands",  // nl
        "Norway",  // no
        "Nepal",  // np
        "Nauru",  // nr
        "Neutral Zone",  // nt
        "Niue",  // nu
        "New Zealand (Aotearoa)",  // nz
        "Oman",  // om
        "Panama",  // pa
        "Peru",  // pe
        "French Polynesia",  // pf
        "Papua New Guinea",  // pg
        "Philippines",  // ph
        "Pakistan",  // pk
        "Poland",  // pl
        "St. Pierre and Miquelon",  // pm
        "Pitcairn",  // pn
        "Puerto Rico",  // pr
        "Portugal",  // pt
        "Palau",  // pw
        "Paraguay",  // py
        "Qatar",  // qa
        "Reunion",  // re
        "Romania",  // ro
        "Russian Federation",  // ru
        "Rwanda",  // rw
        "Saudi Arabia",  // sa
        "Solomon Islands",  // sb
        "Seychelles",  // sc
        "Sudan",  // sd
        "Sweden",  // se
        "Singapore",  // sg
        "St. Helena",  // sh
        "Slovenia",  // si
        "Svalbard and Jan Mayen Islands",  // sj
        "Slovak Republic",  // sk
        "Sierra Leone",  // sl
        "San Marino",  // sm
        "Senegal",  // sn
        "Somalia",  // so
        "Suriname",  // sr
        "Sao Tome and Principe",  // st
        "USSR (former)",  // su
        "El Salvador",  // sv
        "Syria",  // sy
        "Swaziland",  // sz
        "Turks and Caicos Islands",  // tc
        "Chad",  // td
        "French Southern Territories",  // tf
        "Togo",  // tg
        "Thailand",  // th
        "Tajikistan",  // tj
        "Tokelau",  // tk
        "Turkmenistan",  // tm
        "Tunisia",  // tn
        "Tonga",  // to
        "East Timor",  // tp
        "Turkey",  // tr
        "Trinidad and Tobago",  // tt
        "Tuvalu",  // tv
        "Taiwan",  // tw
        "Tanzania",  // tz
        "Ukraine",  // ua
        "Uganda",  // ug
        "United Kingdom",  // uk
        "US Minor Outlying Islands",  // um
        "United States",  // us
        "Uruguay",  // uy
        "Uzbekistan",  // uz
        "Vatican City State (Holy See)",  // va
        "Saint Vincent and the Grenadines",  // vc
        "Venezuela",  // ve
        "Virgin Islands (British)",  // vg
        "Virgin Islands (U.S.)",  // vi
        "Viet Nam",  // vn
        "Vanuatu",  // vu
        "Wallis and Futuna Islands",  // wf
        "Samoa",  // ws
        "Yemen",  // ye
        "Mayotte",  // yt
        "Yugoslavia",  // yu
        "South Africa",  // za
        "Zambia",  // zm
        "Zaire",  // zr
        "Zimbabwe",  // zw
    },
};
