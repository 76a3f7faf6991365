// English message catalogue.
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
    "Usage Statistics for",
    "Other",
};

response_entry response_table[response_count] = {
    {"Undefined response code", 0},
    {"Code 100 - Continue", 0},
    {"Code 101 - Switching Protocols", 0},
    {"Code 200 - OK", 0},
    {"Code 201 - Created", 0},
    {"Code 202 - Accepted", 0},
    {"Code 203 - Non-Authoritative Information", 0},
    {"Code 204 - No Content", 0},
    {"Code 205 - Reset Content", 0},
    {"Code 206 - Partial Content", 0},
    {"Code 300 - Multiple Choices", 0},
    {"Code 301 - Moved Permanently", 0},
    {"Code 302 - Found", 0},
    {"Code 303 - See Other", 0},
    {"Code 304 - Not Modified", 0},
    {"Code 305 - Use Proxy", 0},
    {"Code 307 - Moved Temporarily", 0},
    {"Code 400 - Bad Request", 0},
    {"Code 401 - Unauthorized", 0},
    {"Code 402 - Payment Required", 0},
    {"Code 403 - Forbidden", 0},
    {"Code 404 - Not Found", 0},
    {"Code 405 - Method Not Allowed", 0},
    {"Code 406 - Not Acceptable", 0},
    {"Code 407 - Proxy Authentication Required", 0},
    {"Code 408 - Request Timeout", 0},
    {"Code 409 - Conflict", 0},
    {"Code 410 - Gone", 0},
    {"Code 411 - Length Required", 0},
    {"Code 412 - Precondition Failed", 0},
    {"Code 413 - Request Entity Too Large", 0},
    {"Code 414 - Request-URI Too Long", 0},
    {"Code 415 - Unsupported Media Type", 0},
    {"Code 416 - Requested Range Not Satisfiable", 0},
    {"Code 417 - Expectation Failed", 0},
    {"Code 500 - Internal Server Error", 0},
    {"Code 501 - Not Implemented", 0},
    {"Code 502 - Bad Gateway", 0},
    {"Code 503 - Service Unavailable", 0},
    {"Code 504 - Gateway Timeout", 0},
    {"Code 505 - HTTP Version Not Supported", 0},
};

// Codes are tld_code of the domain each entry stands for.
country_entry country_table[country_count + 1] = {
    {0, "Unresolved/Unknown", 0, 0, 0},
    {3565u, "US Commercial", 0, 0, 0},  // com
    {5269u, "US Educational", 0, 0, 0},  // edu
    {7670u, "US Government", 0, 0, 0},  // gov
    {9684u, "International (int)", 0, 0, 0},  // int
    {13612u, "US Military", 0, 0, 0},  // mil
    {14516u, "Network", 0, 0, 0},  // net
    {15943u, "Non-Profit Organization", 0, 0, 0},  // org
    {51713u, "Old style Arpanet (arpa)", 0, 0, 0},  // arpa
    {460431u, "Nato field (nato)", 0, 0, 0},  // nato
    {36u, "Andorra", 0, 0, 0},  // ad
    {37u, "United Arab Emirates", 0, 0, 0},  // ae
    {38u, "Afghanistan", 0, 0, 0},  // af
    {39u, "Antigua and Barbuda", 0, 0, 0},  // ag
    {41u, "Anguilla", 0, 0, 0},  // ai
    {44u, "Albania", 0, 0, 0},  // al
    {45u, "Armenia", 0, 0, 0},  // am
    {46u, "Netherlands Antilles", 0, 0, 0},  // an
    {47u, "Angola", 0, 0, 0},  // ao
    {49u, "Antarctica", 0, 0, 0},  // aq
    {50u, "Argentina", 0, 0, 0},  // ar
    {51u, "American Samoa", 0, 0, 0},  // as
    {52u, "Austria", 0, 0, 0},  // at
    {53u, "Australia", 0, 0, 0},  // au
    {55u, "Aruba", 0, 0, 0},  // aw
    {58u, "Azerbaijan", 0, 0, 0},  // az
    {65u, "Bosnia and Herzegovina", 0, 0, 0},  // ba
    {66u, "Barbados", 0, 0, 0},  // bb
    {68u, "Bangladesh", 0, 0, 0},  // bd
    {69u, "Belgium", 0, 0, 0},  // be
    {70u, "Burkina Faso", 0, 0, 0},  // bf
    {71u, "Bulgaria", 0, 0, 0},  // bg
    {72u, "Bahrain", 0, 0, 0},  // bh
    {73u, "Burundi", 0, 0, 0},  // bi
    {74u, "Benin", 0, 0, 0},  // bj
    {77u, "Bermuda", 0, 0, 0},  // bm
    {78u, "Brunei Darussalam", 0, 0, 0},  // bn
    {79u, "Bolivia", 0, 0, 0},  // bo
    {82u, "Brazil", 0, 0, 0},  // br
    {83u, "Bahamas", 0, 0, 0},  // bs
    {84u, "Bhutan", 0, 0, 0},  // bt
    {86u, "Bouvet Island", 0, 0, 0},  // bv
    {87u, "Botswana", 0, 0, 0},  // bw
    {89u, "Belarus", 0, 0, 0},  // by
    {90u, "Belize", 0, 0, 0},  // bz
    {97u, "Canada", 0, 0, 0},  // ca
    {99u, "Cocos (Keeling) Islands", 0, 0, 0},  // cc
    {102u, "Central African Republic", 0, 0, 0},  // cf
    {103u, "Congo", 0, 0, 0},  // cg
    {104u, "Switzerland", 0, 0, 0},  // ch
    {105u, "Cote D'Ivoire (Ivory Coast)", 0, 0, 0},  // ci
    {107u, "Cook Islands", 0, 0, 0},  // ck
    {108u, "Chile", 0, 0, 0},  // cl
    {109u, "Cameroon", 0, 0, 0},  // cm
    {110u, "China", 0, 0, 0},  // cn
    {111u, "Colombia", 0, 0, 0},  // co
    {114u, "Costa Rica", 0, 0, 0},  // cr
    {115u, "Czechoslovakia (former)", 0, 0, 0},  // cs
    {117u, "Cuba", 0, 0, 0},  // cu
    {118u, "Cape Verde", 0, 0, 0},  // cv
    {120u, "Christmas Island", 0, 0, 0},  // cx
    {121u, "Cyprus", 0, 0, 0},  // cy
    {122u, "Czech Republic", 0, 0, 0},  // cz
    {133u, "Germany", 0, 0, 0},  // de
    {138u, "Djibouti", 0, 0, 0},  // dj
    {139u, "Denmark", 0, 0, 0},  // dk
    {141u, "Dominica", 0, 0, 0},  // dm
    {143u, "Dominican Republic", 0, 0, 0},  // do
    {154u, "Algeria", 0, 0, 0},  // dz
    {163u, "Ecuador", 0, 0, 0},  // ec
    {165u, "Estonia", 0, 0, 0},  // ee
    {167u, "Egypt", 0, 0, 0},  // eg
    {168u, "Western Sahara", 0, 0, 0},  // eh
    {178u, "Eritrea", 0, 0, 0},  // er
    {179u, "Spain", 0, 0, 0},  // es
    {180u, "Ethiopia", 0, 0, 0},  // et
    {201u, "Finland", 0, 0, 0},  // fi
    {202u, "Fiji", 0, 0, 0},  // fj
    {203u, "Falkland Islands (Malvinas)", 0, 0, 0},  // fk
    {205u, "Micronesia", 0, 0, 0},  // fm
    {207u, "Faroe Islands", 0, 0, 0},  // fo
    {210u, "France", 0, 0, 0},  // fr
    {216u, "France, Metropolitan", 0, 0, 0},  // fx
    {225u, "Gabon", 0, 0, 0},  // ga
    {226u, "Great Britain (UK)", 0, 0, 0},  // gb
    {228u, "Grenada", 0, 0, 0},  // gd
    {229u, "Georgia", 0, 0, 0},  // ge
    {230u, "French Guiana", 0, 0, 0},  // gf
    {232u, "Ghana", 0, 0, 0},  // gh
    {233u, "Gibraltar", 0, 0, 0},  // gi
    {236u, "Greenland", 0, 0, 0},  // gl
    {237u, "Gambia", 0, 0, 0},  // gm
    {238u, "Guinea", 0, 0, 0},  // gn
    {240u, "Guadeloupe", 0, 0, 0},  // gp
    {241u, "Equatorial Guinea", 0, 0, 0},  // gq
    {242u, "Greece", 0, 0, 0},  // gr
    {243u, "S. Georgia and S. Sandwich Isls.", 0, 0, 0},  // gs
    {244u, "Guatemala", 0, 0, 0},  // gt
    {245u, "Guam", 0, 0, 0},  // gu
    {247u, "Guinea-Bissau", 0, 0, 0},  // gw
    {249u, "Guyana", 0, 0, 0},  // gy
    {267u, "Hong Kong", 0, 0, 0},  // hk
    {269u, "Heard and McDonald Islands", 0, 0, 0},  // hm
    {270u, "Honduras", 0, 0, 0},  // hn
    {274u, "Croatia (Hrvatska)", 0, 0, 0},  // hr
    {276u, "Haiti", 0, 0, 0},  // ht
    {277u, "Hungary", 0, 0, 0},  // hu
    {292u, "Indonesia", 0, 0, 0},  // id
    {293u, "Ireland", 0, 0, 0},  // ie
    {300u, "Israel", 0, 0, 0},  // il
    {302u, "India", 0, 0, 0},  // in
    {303u, "British Indian Ocean Territory", 0, 0, 0},  // io
    {305u, "Iraq", 0, 0, 0},  // iq
    {306u, "Iran", 0, 0, 0},  // ir
    {307u, "Iceland", 0, 0, 0},  // is
    {308u, "Italy", 0, 0, 0},  // it
    {333u, "Jamaica", 0, 0, 0},  // jm
    {335u, "Jordan", 0, 0, 0},  // jo
    {336u, "Japan", 0, 0, 0},  // jp
    {357u, "Kenya", 0, 0, 0},  // ke
    {359u, "Kyrgyzstan", 0, 0, 0},  // kg
    {360u, "Cambodia", 0, 0, 0},  // kh
    {361u, "Kiribati", 0, 0, 0},  // ki
    {365u, "Comoros", 0, 0, 0},  // km
    {366u, "Saint Kitts and Nevis", 0, 0, 0},  // kn
    {368u, "Korea (North)", 0, 0, 0},  // kp
    {370u, "Korea (South)", 0, 0, 0},  // kr
    {375u, "Kuwait", 0, 0, 0},  // kw
    {377u, "Cayman Islands", 0, 0, 0},  // ky
    {378u, "Kazakhstan", 0, 0, 0},  // kz
    {385u, "Laos", 0, 0, 0},  // la
    {386u, "Lebanon", 0, 0, 0},  // lb
    {387u, "Saint Lucia", 0, 0, 0},  // lc
    {393u, "Liechtenstein", 0, 0, 0},  // li
    {395u, "Sri Lanka", 0, 0, 0},  // lk
    {402u, "Liberia", 0, 0, 0},  // lr
    {403u, "Lesotho", 0, 0, 0},  // ls
    {404u, "Lithuania", 0, 0, 0},  // lt
    {405u, "Luxembourg", 0, 0, 0},  // lu
    {406u, "Latvia", 0, 0, 0},  // lv
    {409u, "Libya", 0, 0, 0},  // ly
    {417u, "Morocco", 0, 0, 0},  // ma
    {419u, "Monaco", 0, 0, 0},  // mc
    {420u, "Moldova", 0, 0, 0},  // md
    {423u, "Madagascar", 0, 0, 0},  // mg
    {424u, "Marshall Islands", 0, 0, 0},  // mh
    {427u, "Macedonia", 0, 0, 0},  // mk
    {428u, "Mali", 0, 0, 0},  // ml
    {429u, "Myanmar", 0, 0, 0},  // mm
    {430u, "Mongolia", 0, 0, 0},  // mn
    {431u, "Macau", 0, 0, 0},  // mo
    {432u, "Northern Mariana Islands", 0, 0, 0},  // mp
    {433u, "Martinique", 0, 0, 0},  // mq
    {434u, "Mauritania", 0, 0, 0},  // mr
    {435u, "Montserrat", 0, 0, 0},  // ms
    {436u, "Malta", 0, 0, 0},  // mt
    {437u, "Mauritius", 0, 0, 0},  // mu
    {438u, "Maldives", 0, 0, 0},  // mv
    {439u, "Malawi", 0, 0, 0},  // mw
    {440u, "Mexico", 0, 0, 0},  // mx
    {441u, "Malaysia", 0, 0, 0},  // my
    {442u, "Mozambique", 0, 0, 0},  // mz
    {449u, "Namibia", 0, 0, 0},  // na
    {451u, "New Caledonia", 0, 0, 0},  // nc
    {453u, "Niger", 0, 0, 0},  // ne
    {454u, "Norfolk Island", 0, 0, 0},  // nf
    {455u, "Nigeria", 0, 0, 0},  // ng
    {457u, "Nicaragua", 0, 0, 0},  // ni
    {460u, "Netherlands", 0, 0, 0},  // nl
    {463u, "Norway", 0, 0, 0},  // no
    {464u, "Nepal", 0, 0, 0},  // np
    {466u, "Nauru", 0, 0, 0},  // nr
    {468u, "Neutral Zone", 0, 0, 0},  // nt
    {469u, "Niue", 0, 0, 0},  // nu
    {474u, "New Zealand (Aotearoa)", 0, 0, 0},  // nz
    {493u, "Oman", 0, 0, 0},  // om
    {513u, "Panama", 0, 0, 0},  // pa
    {517u, "Peru", 0, 0, 0},  // pe
    {518u, "French Polynesia", 0, 0, 0},  // pf
    {519u, "Papua New Guinea", 0, 0, 0},  // pg
    {520u, "Philippines", 0, 0, 0},  // ph
    {523u, "Pakistan", 0, 0, 0},  // pk
    {524u, "Poland", 0, 0, 0},  // pl
    {525u, "St. Pierre and Miquelon", 0, 0, 0},  // pm
    {526u, "Pitcairn", 0, 0, 0},  // pn
    {530u, "Puerto Rico", 0, 0, 0},  // pr
    {532u, "Portugal", 0, 0, 0},  // pt
    {535u, "Palau", 0, 0, 0},  // pw
    {537u, "Paraguay", 0, 0, 0},  // py
    {545u, "Qatar", 0, 0, 0},  // qa
    {581u, "Reunion", 0, 0, 0},  // re
    {591u, "Romania", 0, 0, 0},  // ro
    {597u, "Russian Federation", 0, 0, 0},  // ru
    {599u, "Rwanda", 0, 0, 0},  // rw
    {609u, "Saudi Arabia", 0, 0, 0},  // sa
    {610u, "Solomon Islands", 0, 0, 0},  // sb
    {611u, "Seychelles", 0, 0, 0},  // sc
    {612u, "Sudan", 0, 0, 0},  // sd
    {613u, "Sweden", 0, 0, 0},  // se
    {615u, "Singapore", 0, 0, 0},  // sg
    {616u, "St. Helena", 0, 0, 0},  // sh
    {617u, "Slovenia", 0, 0, 0},  // si
    {618u, "Svalbard and Jan Mayen Islands", 0, 0, 0},  // sj
    {619u, "Slovak Republic", 0, 0, 0},  // sk
    {620u, "Sierra Leone", 0, 0, 0},  // sl
    {621u, "San Marino", 0, 0, 0},  // sm
    {622u, "Senegal", 0, 0, 0},  // sn
    {623u, "Somalia", 0, 0, 0},  // so
    {626u, "Suriname", 0, 0, 0},  // sr
    {628u, "Sao Tome and Principe", 0, 0, 0},  // st
    {629u, "USSR (former)", 0, 0, 0},  // su
    {630u, "El Salvador", 0, 0, 0},  // sv
    {633u, "Syria", 0, 0, 0},  // sy
    {634u, "Swaziland", 0, 0, 0},  // sz
    {643u, "Turks and Caicos Islands", 0, 0, 0},  // tc
    {644u, "Chad", 0, 0, 0},  // td
    {646u, "French Southern Territories", 0, 0, 0},  // tf
    {647u, "Togo", 0, 0, 0},  // tg
    {648u, "Thailand", 0, 0, 0},  // th
    {650u, "Tajikistan", 0, 0, 0},  // tj
    {651u, "Tokelau", 0, 0, 0},  // tk
    {653u, "Turkmenistan", 0, 0, 0},  // tm
    {654u, "Tunisia", 0, 0, 0},  // tn
    {655u, "Tonga", 0, 0, 0},  // to
    {656u, "East Timor", 0, 0, 0},  // tp
    {658u, "Turkey", 0, 0, 0},  // tr
    {660u, "Trinidad and Tobago", 0, 0, 0},  // tt
    {662u, "Tuvalu", 0, 0, 0},  // tv
    {663u, "Taiwan", 0, 0, 0},  // tw
    {666u, "Tanzania", 0, 0, 0},  // tz
    {673u, "Ukraine", 0, 0, 0},  // ua
    {679u, "Uganda", 0, 0, 0},  // ug
    {683u, "United Kingdom", 0, 0, 0},  // uk
    {685u, "US Minor Outlying Islands", 0, 0, 0},  // um
    {691u, "United States", 0, 0, 0},  // us
    {697u, "Uruguay", 0, 0, 0},  // uy
    {698u, "Uzbekistan", 0, 0, 0},  // uz
    {705u, "Vatican City State (Holy See)", 0, 0, 0},  // va
    {707u, "Saint Vincent and the Grenadines", 0, 0, 0},  // vc
    {709u, "Venezuela", 0, 0, 0},  // ve
    {711u, "Virgin Islands (British)", 0, 0, 0},  // vg
    {713u, "Virgin Islands (U.S.)", 0, 0, 0},  // vi
    {718u, "Viet Nam", 0, 0, 0},  // vn
    {725u, "Vanuatu", 0, 0, 0},  // vu
    {742u, "Wallis and Futuna Islands", 0, 0, 0},  // wf
    {755u, "Samoa", 0, 0, 0},  // ws
    {805u, "Yemen", 0, 0, 0},  // ye
    {820u, "Mayotte", 0, 0, 0},  // yt
    {821u, "Yugoslavia", 0, 0, 0},  // yu
    {833u, "South Africa", 0, 0, 0},  // za
    {845u, "Zambia", 0, 0, 0},  // zm
    {850u, "Zaire", 0, 0, 0},  // zr
    {855u, "Zimbabwe", 0, 0, 0},  // zw
    {0, nullptr, 0, 0, 0},
};
